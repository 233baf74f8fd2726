#include "HelpTopics.h"

#include <QFileInfo>

namespace {

struct TTopicRange {
  int First, Last;
  const char* Page;
  const char* Anchor;
};

// The numbers are the windows' own help topics and the contexts of their controls.
constexpr TTopicRange Topics[] = {
    {2000, 2999, "books.html", ""},
    {3010, 3010, "options-password.html", ""},
    {3000, 3999, "options.html", ""},
    {5000, 5999, "transactions.html", ""},
    {7000, 7999, "categories-groups.html", "categories"},
    {8000, 8999, "accounts.html", "search"},
    {9000, 9001, "accounts.html", "main-account"},
    {10000, 10999, "accounts.html", ""},
    {11000, 11999, "categories-groups.html", "groups"},
    {12000, 12999, "transfers.html", ""},
    {13000, 13999, "reconciling.html", ""},
    {14000, 14999, "printing.html", "charts"},
    {15000, 15999, "charts.html", "cash-flow"},
    {16000, 16999, "charts.html", "totals"},
    {17000, 17999, "printing.html", "preview"},
    {18000, 18999, "reports.html", ""},
    {21000, 21999, "printing.html", "print-screen"},
    {22030, 22050, "printing.html", "print-screen"},  // the print screen dialog's title boxes
    {22000, 22999, "selections.html", "search"},
    {23000, 23999, "selections.html", "categories"},
    {24000, 24999, "selections.html", "accounts"},
    {25000, 25999, "selections.html", "groups"},
    {26000, 26999, "getting-started.html", "main-window"},
    {27000, 27999, "printing.html", "print"},
    {28000, 28999, "transfers.html", ""},
    {29000, 29999, "charts.html", "totals"},
    {31000, 32999, "charts.html", "totals"},
    {33000, 33099, "import.html", "csv"},
    {33100, 33199, "import.html", "review"},
    {33200, 33299, "import.html", "rules"},
    {33300, 33399, "undo.html", "history"},
    {180180, 180180, "reports.html", ""},  // the reports dialog's page setup button
};

}  // namespace

THelpTarget HelpTarget(int Context) {
  for (const TTopicRange& T : Topics)
    if (Context >= T.First && Context <= T.Last) return {QString::fromLatin1(T.Page), QString::fromLatin1(T.Anchor)};
  return {QStringLiteral("index.html"), {}};
}

QString HelpFile(const QString& DataFolder, int Context) {
  const QString page = DataFolder + QStringLiteral("/help/") + HelpTarget(Context).Page;
  return QFileInfo::exists(page) ? page : DataFolder + QStringLiteral("/help/index.html");
}
