#pragma once
// The file a printout or a chart picture is proposed to go to: a name made safe from its title,
// in the folder last written to, or the Books folder before that. One rule for the reports, print
// screen and the charts.
#include <QString>

// Characters no file name may hold become "-" (a "/" would make "Profit/(Loss) Report" a folder),
// control characters and runs of spaces one space, and the ends are trimmed; a name left empty,
// or only dots, gives Fallback.
QString SafeFileName(const QString& Title, const QString& Fallback = QStringLiteral("Report"));
// The proposed path: SafeFileName(Title) + "." + Suffix in the folder last used.
QString ProposedOutputPath(const QString& Title, const QString& Suffix);
// The folder last used: where a file was last chosen, or the Books folder.
QString LastOutputFolder();
// Notes the folder of a file the user chose to write.
void RememberOutputFolder(const QString& File);
