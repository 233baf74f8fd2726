#include "HelpTopics.h"

#include <QFileInfo>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>
#ifdef __GNUG__
#include <cxxabi.h>
#endif

namespace {

struct TTopicRange {
  int First, Last;
  const char* Page;
  const char* Anchor;
};

// The numbers are the windows' own help topics and the contexts of their controls.
constexpr TTopicRange Topics[] = {
    {2000, 2999, "books.html", ""},
    {3000, 3009, "options.html", "worksheet"},
    {3010, 3019, "options-password.html", ""},
    {3020, 3029, "options.html", "file"},
    {3030, 3039, "options.html", "general"},
    {3100, 3199, "options.html", "worksheet"},  // column properties, from "Edit Columns..."
    {3000, 3999, "options.html", "options"},
    {5000, 5999, "transactions.html", ""},
    {7000, 7999, "categories-groups.html", "categories"},
    {8000, 8999, "accounts.html", "search"},
    {9000, 9001, "accounts.html", "main-account"},
    {10000, 10999, "accounts.html", ""},
    {11000, 11999, "categories-groups.html", "groups"},
    {12000, 12999, "transfers.html", ""},
    {13000, 13999, "reconciling.html", ""},
    {14000, 14999, "printing.html", "charts"},
    {15040, 15070, "charts.html", "view"},  // the view controls and buttons every chart shares
    {15100, 15199, "charts.html", "view"},
    {15000, 15999, "charts.html", "cash-flow"},
    {16000, 16999, "charts.html", "totals"},
    {17000, 17999, "printing.html", "preview"},
    {18000, 18999, "reports.html", ""},
    {19000, 19999, "files.html", "wizard"},
    {21000, 21999, "printing.html", "print-screen"},
    {22000, 22999, "selections.html", "search"},
    {23000, 23999, "selections.html", "categories"},
    {24000, 24999, "selections.html", "accounts"},
    {25000, 25999, "selections.html", "groups"},
    {26000, 26999, "getting-started.html", "main-window"},
    {27000, 27099, "printing.html", "preview"},  // the print range dialog, from the preview
    {27100, 27199, "printing.html", "print"},    // print setup and margins
    {28000, 28999, "transfers.html", ""},
    {29000, 29999, "charts.html", "totals"},
    {31000, 32999, "charts.html", "totals"},
    {33000, 33099, "import.html", "csv"},
    {33100, 33199, "import.html", "review"},
    {33200, 33299, "import.html", "rules"},
    {34000, 34099, "backups.html", "copies"},
    {180100, 180199, "reports.html", ""},  // the reports dialog's copies, sub title and page setup
};

// Windows that name no help context of their own: the topic of their page, by class.
constexpr std::pair<const char*, int> WindowTopics[] = {
    {"TTransact", 5000},       {"TBooksForm", 2000},     {"TNewEditBookForm", 2000}, {"TMainActForm", 10000},
    {"TNewMainActForm", 9000}, {"TActSearchForm", 8000}, {"TCatForm", 7000},         {"TNewEditCat", 7000},
    {"TGroup", 11000},         {"TActSelect", 24000},    {"TCatSelection", 23000},   {"TGrpSelect", 25000},
    {"TTransFindForm", 22000}, {"TMonthSelector", 18010}, {"TPasswordDlg", 3010},    {"TNewPasswordDlg", 3010},
    {"TColourSelector", 3000}, {"TWelcomeScreen", 26000},
};

}  // namespace

THelpTarget HelpTarget(int Context) {
  for (const TTopicRange& T : Topics)
    if (Context >= T.First && Context <= T.Last) return {QString::fromLatin1(T.Page), QString::fromLatin1(T.Anchor)};
  return {QStringLiteral("index.html"), {}};
}

int WindowHelpContext(const QWidget* Window) {
  if (!Window) return 0;
  // The most derived class, whether it declares itself to Qt's meta objects or not.
  std::string Class = typeid(*Window).name();
#ifdef __GNUG__
  int Status = 0;
  if (char* Plain = abi::__cxa_demangle(Class.c_str(), nullptr, nullptr, &Status)) {
    if (Status == 0) Class = Plain;
    std::free(Plain);
  }
#endif
  if (Class.rfind("class ", 0) == 0) Class.erase(0, 6);
  for (const auto& [Name, Topic] : WindowTopics)
    if (Class == Name) return Topic;
  return 0;
}

QString HelpFile(const QString& DataFolder, int Context) {
  const QString page = DataFolder + QStringLiteral("/help/") + HelpTarget(Context).Page;
  return QFileInfo::exists(page) ? page : DataFolder + QStringLiteral("/help/index.html");
}
