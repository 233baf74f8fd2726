// Entry points of the shared library and the dialogs it shows.
#include "QBExportFilters.h"

#include <QApplication>
#include <QMessageBox>

#include "ExportRunner.h"
#include "MoneyFormat.h"
#include "TextExDlg.h"

namespace {

// The library's copy of the money format follows the settings the program hands over.
struct TLibraryState {
  // There is one instance for the whole library: GetQBInfo overwrites it and every
  // ApplyExportFilter reads it, so an export uses whatever the last hand-over stored, borrowed
  // list pointers included.
  TQBInfo Info;
  ~TLibraryState() { Info.BaseName.clear(); }
};
TLibraryState State;

class TQtExportUI : public TExportUI {
 public:
  bool ChooseSections(TExportKind Kind, bool ShowSelectionNote, unsigned& Choice) override {
    return TTextExDlg::Execute(Kind, ShowSelectionNote, Choice, QApplication::activeWindow());
  }
  // Information keeps the icon and title set before the switch; exec blocks until OK is clicked,
  // and the box is parented to the active window if there is one.
  void ShowMessage(TMsgKind Kind, const std::string& Text) override {
    QMessageBox::Icon Icon = QMessageBox::Information;
    QString Title = QStringLiteral("Information");
    switch (Kind) {
      case TMsgKind::Error: Icon = QMessageBox::Critical; Title = QStringLiteral("Error"); break;
      case TMsgKind::Warning: Icon = QMessageBox::Warning; Title = QStringLiteral("Warning"); break;
      case TMsgKind::Confirmation: Icon = QMessageBox::Question; Title = QStringLiteral("Confirm"); break;
      case TMsgKind::Information: break;
    }
    QMessageBox Box(Icon, Title, QString::fromStdString(Text), QMessageBox::Ok, QApplication::activeWindow());
    Box.exec();
  }
};

}  // namespace

extern "C" {

const char* GetExportFilters() { return ExportFilterText; }

bool ApplyExportFilter(std::int32_t FilterIndex, const char* FileName) {
  // Indexes are checked before Qt is touched; qobject_cast gives null when the running application
  // is only a QCoreApplication or none exists, so no dialog is attempted then.
  if (FilterIndex != ekText && FilterIndex != ekHtml && FilterIndex != ekXlsx) return false;
  // The option dialog needs the program's widgets application.
  if (!FileName || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  TQtExportUI UI;
  // FileName becomes a temporary std::string for the length of the call.
  return RunExport(FilterIndex, FileName, State.Info, UI);
}

// This function only stores; nothing is checked here, null pointers included, and RunExport's
// Complete check decides later whether an export may run.
void GetQBInfo(bool AnySelectionActive, bool IncludeDisabledInCalc, bool DateRangeActive, bool UseOpenBalInSel,
               bool SortedByDateAscending, const TTransList* Trans, const TMainActList* MainActs,
               const TSubActList* SubActs, const TGroupList* Groups, const TCatList* Cats, const TGridInfo* TransGrid,
               const TGridInfo* MainActGrid, const TGridInfo* SubActGrid, const TGridInfo* GroupGrid,
               const TGridInfo* CatGrid, std::int32_t CurrentTab, const char* BaseName) {
  TQBInfo& I = State.Info;
  I.SelectionActive = AnySelectionActive;
  I.IncludeDisabledInCalc = IncludeDisabledInCalc;
  I.DateRangeActive = DateRangeActive;
  I.UseOpenBalInSel = UseOpenBalInSel;
  I.SortedByDateAscending = SortedByDateAscending;
  I.Trans = Trans;
  I.MainActs = MainActs;
  I.SubActs = SubActs;
  I.Groups = Groups;
  I.Cats = Cats;
  I.TransGrid = TransGrid;
  I.MainActGrid = MainActGrid;
  I.SubActGrid = SubActGrid;
  I.GroupGrid = GroupGrid;
  I.CatGrid = CatGrid;
  I.CurrentTab = CurrentTab;
  // A null name becomes an empty one; the std::string copy lets the caller reuse its buffer.
  I.BaseName = BaseName ? BaseName : "";
}

void SetRegionalSettings(const TRegionalSettings* Settings) {
  // Null passes a default-constructed TRegionalSettings, putting the defaults back.
  InitMoneyFormat(Settings ? *Settings : TRegionalSettings{});
}

}  // extern "C"
