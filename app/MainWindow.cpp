// The main window: construction, layout, menus, tool bar commands and command states.
#include "MainWindow.h"
#include "SpecPageSetup.h"

#include <QFileInfo>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include "AboutBox.h"
#include "AppSettings.h"
#include "BackupService.h"
#include "FocusRing.h"
#include "FontWarn.h"
#include "HelpPages.h"
#include "OptionsAdapters.h"
#include "OptionsManager.h"
#include "WelcomeScreen.h"
#include "BookSession.h"
#include "DefaultColumnSets.h"
#include "EntryPoints.h"
#include "FileManager.h"
#include "Grid3.h"
#include "GridColours.h"
#include "Helpers.h"
#include "MainBars.h"
#include "MainToolBar.h"
#include "MoneyFormat.h"
#include "DateRangePanel.h"
#include "SelectionPanels.h"
#include "OwnerDrawnMenu.h"
#include "ReportHelp.h"
#include "RecentFiles.h"
#include "SingleInstance.h"
#include "WindowMemory.h"

namespace {
// Set by the constructor and cleared by the destructor; the free functions reach the window
// through it.
TMain* theMain = nullptr;
void ProcessPending() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

TMain* MainWindow() { return theMain; }

// Does nothing while no main window exists.
void ShowProgress(int percent) {
  if (theMain) theMain->ShowProgress(percent);
}

// Example: 24 bits gives high colour, 8 gives the 256-colour palette, 4 gives 16 colours.
TColourMode ColourModeOfDepth(int bitsPerPixel) {
  if (bitsPerPixel > 8) return cmHighColour;
  return bitsPerPixel == 8 ? cmPalette256 : cm16Colour;
}

QString SixteenColourMessage() {
  return QObject::tr("Quimbel Books has detected that you system is set to display only 16 colours.  Although Quimbel "
                     "Books will still function correctly, Quimbel Books has been designed run in 256 or higher colour "
                     "modes and uses these extra colours to enhance its useability. ") +
         QStringLiteral("\n\n") + QObject::tr("To change your colour settings see the 'Display' item in the Windows Control Panel.");
}

TMain::TMain(QWidget* parent, TPrompts* prompts, const TOptionsEnvironment* env) : QMainWindow(parent) {
  // Set first so progress reports made during construction reach this window.
  theMain = this;
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(tr("Quimbel Books"));
  setWindowIcon(QIcon(DataFolder() + QStringLiteral("/icons/quimbelbooks.svg")));
  setMinimumSize(300, 308);

  // Today's displays give high colour; the low-colour scheme follows a display of 256 or fewer.
  const QScreen* primary = QGuiApplication::primaryScreen();
  // With no primary screen a depth of 32, high colour, is assumed.
  ColourMode = ColourModeOfDepth(primary ? primary->depth() : 32);
  const QColor face = QApplication::palette().color(QPalette::Button);
  // RowShade depends on ColourMode, so the mode is worked out first; in high colour it is the
  // button face shifted by 30.
  RowShade = ColourMode != cmHighColour ? clBtnShadow : ShiftColour(RGBColour(face.red(), face.green(), face.blue()), 30, false);

  // Column sets get their defaults before the session and the options manager take them up.
  for (int v = 0; v < 5; ++v) LoadDefaultGridInfo(v, gridInfo_[std::size_t(v)]);
  session_ = std::make_unique<TBookSession>(lists_, prompts);
  // File loading reports progress through the window's bar.
  session_->FileManager().ShowProgress = [this](int p) { ShowProgress(p); };

  // Mail goes through xdg-email; without it "&Send..." stays hidden.
  SendHidden = QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();

  central_ = new QWidget(this);
  setCentralWidget(central_);
  toolBar_ = new TMainToolBar(central_);
  selectionPanels_ = new QWidget(central_);
  selectionPanels_->setObjectName(QStringLiteral("SelectionPanels"));
  // Makes grid_ and tabFrame_, which the next lines and the bars need; BuildMenus then needs
  // toolBar_ and the session for its buttons and gates.
  BuildTabStrip();
  grid_->SetLowColour(ColourMode != cmHighColour);
  bars_ = new TMainBars(this, selectionPanels_, tabFrame_);
  BuildMenus();
  BuildPopups();
  ConnectGrid();
  InstallShortcuts();
  TFocusRing::Install();
  TWindowMemory::Install();
  // Recent files attach to FileMenu, so they come after BuildMenus.
  Recent = new TRecentFiles(FileMenu, this);
  Recent->OnClick = [this](const QString& path) { OpenRecentFile(path); };
  Recent->Load();
  CreateOptionsManager(env);
  InstallBackups(this);

  const QScreen* screen = QGuiApplication::primaryScreen();
  // The tool bar picks its layout from the screen width, 1024 with no screen; the narrow layout
  // needs a taller minimum.
  toolBar_->ApplyLayout(screen ? screen->geometry().width() : 1024, true);
  if (screen) connect(screen, &QScreen::geometryChanged, this, [this] { ScreenChanged(); });
  if (!toolBar_->Wide()) setMinimumHeight(316);
  // Designed bounds: the placement stored on the first run starts from these.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The window starts at most 1000 by 660, within the available area, centred on it.
  resize(qMin(1000, area.width()), qMin(660, area.height()));
  move(area.center() - rect().center());
}

TMain::~TMain() {
  // The single-instance callbacks are cleared first so none reaches a window being torn down.
  if (instance_) {
    instance_->SetReady(false);
    instance_->OnRestore = nullptr;
    instance_->OnFile = nullptr;
    instance_->OnFileWaiting = nullptr;
  }
  if (session_->FileOpen()) session_->Close(true, true);
  Recent->Store();
  options_.reset();
  // The grid no longer points at gridInfo_ once this window's members go.
  grid_->SetGridInfo(nullptr);
  if (theMain == this) theMain = nullptr;
}

// The op codes are those the callers pass: 1 for new entries, 2 for reconcile and toggle, 3 for
// reports and unlocking columns, 4 for charts, 5 for printing.
bool TMain::CheckPassword(int op) { return session_->CheckPassword(op); }

// The options manager gets the column sets, the grid and the window, loads the options file and
// the worksheet layouts, checks the font, and gives the global flags their stored values.
void TMain::CreateOptionsManager(const TOptionsEnvironment* env) {
  // The environment is copied so missing hooks can be filled in here without touching the
  // caller's.
  TOptionsEnvironment e = env ? *env : TOptionsEnvironment{};
  e.Messenger = &session_->Prompts();
  if (!e.ShowFontWarning)
    e.ShowFontWarning = [this] {
      // The default warning returns whether the user ticked the box not to show it again.
      TFontWarn dlg(this);
      dlg.exec();
      return dlg.DontShowBox->isChecked();
    };
  if (!e.ShowWelcome)
    e.ShowWelcome = [this] {
      // welcome_ points at the screen only while it is open; the last-file choice is kept, and a
      // rejected screen gives -1, any other answer passes through.
      TWelcomeScreen w(this);
      welcome_ = &w;
      const int result = w.exec();
      welcome_ = nullptr;
      options_->SetOption(optShowWelcome, w.CheckBox1->isChecked());
      lastFile_ = w.LastFile;
      return result == QDialog::Rejected ? -1 : result;
    };
  options_ = std::make_unique<TOptionsManager>(e);
  pageSetup_ = new TSpecPageSetup(this);
  SetProgramPageSetup(pageSetup_);  // reports, print screen and charts share it
  SetReportHelp([](int topic) { OpenHelp(topic); });  // the print windows' Help buttons
  options_->ColourMode = ColourMode;
  // The manager holds pointers into gridInfo_, so options it loads change the column sets in
  // place.
  for (int v = 0; v < 5; ++v) options_->Columns[std::size_t(v)] = &gridInfo_[std::size_t(v)].ColInfo;
  gridAppearance_ = std::make_unique<TGrid3Appearance>(grid_);
  placement_ = std::make_unique<TWidgetPlacement>(this);
  options_->Grid = gridAppearance_.get();
  options_->MainForm = placement_.get();
  // A first start (no options file yet) fits the user's set to the first book opened.
  if (!QFileInfo::exists(QString::fromStdString(options_->OptionsFileName))) WriteAppInt(QStringLiteral("FitColumns"), 1);
  options_->StartUp();
  options_->CheckFont();
  // The flags are read only after StartUp has loaded the stored options.
  IncludeDisabledInCalc = options_->GetOption(optIncludeDisabledInCalc);
  NewTransDisabled = options_->GetOption(optNewTransDisabled);
  BalanceEndDay = options_->GetOption(optBalanceEndDay);
  session_->FileManager().AutoBackup = options_->GetOption(optAutoBak);
}

void TMain::BuildTabStrip() {
  tabFrame_ = new QFrame(central_);
  tabFrame_->setObjectName(QStringLiteral("TabControl1"));
  tabFrame_->setFrameShape(QFrame::StyledPanel);
  tabs_ = new QTabBar(central_);
  tabs_->setObjectName(QStringLiteral("TabBar"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  // Tabs are added in view order, so a tab index is used directly as a view.
  for (const char* caption : {"Transactions", "Main Accounts", "Sub Accounts", "Groups", "Quick Summary"})
    tabs_->addTab(tr(caption));
  grid_ = new TGrid3(tabFrame_);
  grid_->setObjectName(QStringLiteral("GridB1"));
  // Twelve columns cover the transaction links 0 to 11.
  grid_->SetMaxCols(12);
  // The worksheets are laid out for Arial 8; the options file may give another font later.
  grid_->setFont(QFont(QStringLiteral("Arial"), 8));
  progress_ = new QProgressBar(central_);
  progress_->setObjectName(QStringLiteral("ProgressBar"));
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->hide();
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // Skipped during tab changes made in code and for the -1 of an empty tab bar.
    if (suppressTabChange_ || index < 0) return;
    grid_->SetGridInfo(&gridInfo_[std::size_t(index)]);
    grid_->BalLinkIndex = index == vTransactions ? 11 : -1;
    RefreshView();
  });
}

void TMain::ConnectGrid() {
  grid_->OnGetText = [this](int row, QStringList& t, TColor& c, int& k, bool& e) { RowTexts(row, t, c, k, e); };
  grid_->OnGetRowColor = [this](int row, TColor& c) { RowColour(row, c); };
  // A column button sorts the current view by its grid info; a negative column only redraws.
  grid_->OnColBtnClick = [this](int column) {
    if (column >= 0) SortCurrentView();
    else grid_->RedrawRows();
  };
  grid_->OnRowBtnClick = [this](int row) { OpenRow(row); };
  grid_->OnShowPopup = [this](int row, QPoint p) { ShowViewPopup(row, p); };
  // Widths or order changed by hand mark the column sets as changed.
  grid_->OnColumnSize = [this](int, int) { ColumnsChanged = true; };
  grid_->OnColOrderChange = [this] { ColumnsChanged = true; };
  // Unlocking columns needs password check 3.
  grid_->OnAllowUnLock = [this](bool& allow, QPoint) {
    allow = CheckPassword(3);
    ProcessPending();
  };
}

void TMain::BuildMenus() {
  FileMenu = menuBar()->addMenu(tr("&File"));
  ActionNew = FileMenu->addAction(tr("&New"), this, [this] { NewFileCommand(this); });
  ActionOpen = FileMenu->addAction(tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] { OpenCommand(); });
  ActionClose = FileMenu->addAction(tr("&Close"), this, [this] { CloseCommand(); });
  ActionSaveAs = FileMenu->addAction(tr("Save &As / Export..."), this, [this] { SaveAsExport(this, false); });
  ActionImport = FileMenu->addAction(tr("&Import Statement..."), this, [this] { ImportStatementCommand(); });
  FileMenu->addAction(tr("Restore from &Backup..."), this, [this] { RestoreFromBackupCommand(this); })
      ->setObjectName(QStringLiteral("RestoreBackupItem"));
  // This separator goes with Send and hides with it.
  QAction* n3 = FileMenu->addSeparator();
  n3->setObjectName(QStringLiteral("N3"));
  ActionSend = FileMenu->addAction(tr("&Send..."), this, [this] { SendBookFile(this); });
  FileMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
  ActionExit = FileMenu->addAction(tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { ExitCommand(); });
  if (SendHidden) {
    ActionSend->setVisible(false);
    n3->setVisible(false);
  }

  BuildEditMenu();
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  ActionContents = help->addAction(tr("&Contents"), this, [this] { HelpContents(); });
  help->addSeparator();
  ActionAbout = help->addAction(tr("&About"), this, [this] { AboutBox(); });

  ToolsPopup = new TOwnerDrawnMenu(this);
  ToolsPopup->setObjectName(QStringLiteral("ToolsPopup"));
  ActionTransfers = ToolsPopup->addAction(tr("&Transfers"), this, [this] { TransfersCommand(); });
  ActionReconcile = ToolsPopup->addAction(tr("&Reconcile"), this, [this] { ReconcileCommand(); });

  ChartsPopup = new TOwnerDrawnMenu(this);
  ChartsPopup->setObjectName(QStringLiteral("ChartsPopup"));
  // Each chart's code is kept as the action's data, which ChartSequence matches against.
  const std::pair<const char*, int> charts[5] = {{"&Cash Flow Chart", 10},
                                                 {"&Account Totals Chart", 11},
                                                 {"&Book Totals Chart", 16},
                                                 {"&Group Totals Chart", 13},
                                                 {"&Quick Summary Chart", 14}};
  for (int i = 0; i < 5; ++i) {
    const int code = charts[i].second;
    QAction* a = ChartsPopup->addAction(tr(charts[i].first), this, [this, code] { ChartSequence(code); });
    a->setData(code);
    ChartItems[std::size_t(i)] = a;
  }
  ChartsPopup->addSeparator();
  ActionReports = ChartsPopup->addAction(tr("&Profit/(Loss) && Asset Reports"), this, [this] { ReportsCommand(); });

  OptionsPopup = new TOwnerDrawnMenu(this);
  OptionsPopup->setObjectName(QStringLiteral("OptionsPopup"));
  // Page numbers are not in menu order: Password is page 1, File page 2.
  const std::pair<const char*, int> options[4] = {{"&Worksheet...", 0}, {"&File...", 2}, {"&Password...", 1}, {"Ge&neral...", 3}};
  for (const auto& [caption, page] : options)
    OptionsPopup->addAction(tr(caption), this, [this, page = page] { OptionsCommand(page); })->setData(page);
  // Beyond the four pages: the columns fitted to the book.
  OptionsPopup->addSeparator();
  ActionFitColumns = OptionsPopup->addAction(tr("Fit &Columns to the Book"), this, [this] { FitColumnsCommand(); });
  ActionCarryBalance = OptionsPopup->addAction(tr("Carry the &balance forward into a date range"));
  ActionCarryBalance->setCheckable(true);
  // Checked before the toggled connection is made, so starting up does not call
  // SetCarryBalanceForward.
  ActionCarryBalance->setChecked(CarryBalanceForward = ReadAppInt(QStringLiteral("CarryBalanceForward")).value_or(0) == 1);
  connect(ActionCarryBalance, &QAction::toggled, this, [this](bool on) { SetCarryBalanceForward(on); });

  using B = TMainToolBar;
  connect(toolBar_->Button(B::TransBtn), &QToolButton::clicked, this, [this] { NewTransaction(); });
  connect(toolBar_->Button(B::ActBtn), &QToolButton::clicked, this, [this] { AccountsCommand(); });
  connect(toolBar_->Button(B::GrpBtn), &QToolButton::clicked, this, [this] { GroupsCommand(); });
  connect(toolBar_->Button(B::PrintBtn), &QToolButton::clicked, this, [this] { PrintCommand(); });
  connect(toolBar_->Button(B::HelpBtn), &QToolButton::clicked, this, [this] { HelpContents(); });
  // A gate of -1 opens the menu with no password check; charts need check 4. The menu drops down
  // from the button's lower left corner.
  const auto dropDown = [this](QToolButton* b, QMenu* m, int gate) {
    connect(b, &QToolButton::clicked, this, [this, b, m, gate] {
      if (gate >= 0 && !CheckPassword(gate)) return;
      m->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
  };
  dropDown(toolBar_->Button(B::ToolsBtn), ToolsPopup, -1);
  dropDown(toolBar_->Button(B::GraphBtn), ChartsPopup, 4);
  dropDown(toolBar_->Button(B::OptionBtn), OptionsPopup, -1);
}

void TMain::LayoutClient() {
  // No layout once closing has begun.
  if (Closing) return;
  const QScreen* screen = this->screen();
  toolBar_->ApplyLayout(screen ? screen->geometry().width() : width(), false);
  setMinimumHeight(toolBar_->Wide() ? 308 : 316);
  const int w = central_->width(), h = central_->height();
  toolBar_->setGeometry(0, 0, w, toolBar_->height());
  selectionPanels_->setGeometry(0, toolBar_->PanelsTop(), w, toolBar_->TabsTop() - toolBar_->PanelsTop() - 2);
  const int top = toolBar_->TabsTop();
  const int tabHeight = tabs_->sizeHint().height();
  tabs_->setGeometry(4, top, w - 8, tabHeight);
  // The frame overlaps the tab strip by one pixel so they join.
  tabFrame_->setGeometry(2, top + tabHeight - 1, w - 4, qMax(0, h - top - tabHeight - 1));
  // The book bar runs along the bottom of the tab strip, 4 pixels narrower than it.
  const QRect inner = tabFrame_->contentsRect().adjusted(2, 2, -2, -2);
  const int barH = TMainBars::BookBarHeight;
  // The grid fills the frame above the book bar, one pixel apart.
  grid_->setGeometry(inner.adjusted(0, 0, 0, -barH - 1));
  bars_->Layout(QRect(0, 0, selectionPanels_->width(), selectionPanels_->height()),
                QRect(inner.left(), inner.bottom() - barH + 1, inner.width(), barH));
  // The bar sits 59 pixels in from each side and 2 above the frame's bottom: a frame 800 wide
  // gives a bar 682 wide.
  progress_->setGeometry(tabFrame_->x() + 59, tabFrame_->geometry().bottom() - 2 - 16, qMax(0, tabFrame_->width() - 118), 16);
  progress_->raise();
}

void TMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  LayoutClient();
}

void TMain::wheelEvent(QWheelEvent* e) {
  // One row per notch, the division cutting towards zero.
  grid_->ScrollBy(-e->angleDelta().y() / 120);
  e->accept();
}

void TMain::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // New system colours: the worksheet draws its rows again.
  if (e->type() == QEvent::PaletteChange && grid_) grid_->RedrawRows();
}

// A new screen size may call for the other options file; the views then start afresh.
void TMain::ScreenChanged() {
  // A true answer means another options file was loaded, so the views start afresh.
  if (options_ && options_->CheckScreenSize()) ResetViews();
  LayoutClient();
}

void TMain::SetCaption() {
  if (session_->FileOpen()) setWindowTitle(tr("Quimbel Books - ") + session_->BaseName());
  else setWindowTitle(tr("Quimbel Books"));
}

namespace {
// At most one forced draw of the progress bar per this many milliseconds.
constexpr int ProgressDrawMs = 100;
}

void TMain::ShowProgress(int percent) {
  // At 100 or more the bar hides and the timer is cleared, so the next run draws at once.
  if (percent >= 100) {
    progress_->setValue(100);
    progress_->hide();
    progressDrawn_.invalidate();
    return;
  }
  if (progress_->isHidden()) progress_->show();
  progress_->setValue(percent);
  // Loading a big book reports often, and drawing the bar at once costs as much as reading
  // thousands of records: it is drawn at once a few times a second, else with the next paint.
  if (progressDrawn_.isValid() && progressDrawn_.elapsed() < ProgressDrawMs) return;
  progress_->repaint();
  progressDrawn_.start();
}

void TMain::SetCommandStates() {
  const bool open = session_->FileOpen();
  using B = TMainToolBar;
  // Graph and Print follow UpdateReportCommands, not the open book; Transfers needs at least two
  // books.
  for (B::TButton b : {B::TransBtn, B::ActBtn, B::GrpBtn, B::ToolsBtn, B::OptionBtn}) toolBar_->Button(b)->setEnabled(open);
  ActionTransfers->setEnabled(lists_.Books.Count() > 1);
  UpdateReportCommands();
  ActionClose->setEnabled(open);
  ActionSaveAs->setEnabled(open);
  ActionImport->setEnabled(open);
  if (!SendHidden) ActionSend->setEnabled(open);
  tabs_->setEnabled(open);
  UpdateUndoCommands();
  bars_->SetCommandStates(open);
  ProcessPending();
}

void TMain::UpdateReportCommands() {
  // Charts and printing need at least one shown normal transaction.
  const bool any = lists_.Trans.AnyVisibleNormal();
  toolBar_->Button(TMainToolBar::GraphBtn)->setEnabled(any);
  toolBar_->Button(TMainToolBar::PrintBtn)->setEnabled(any);
}

void TMain::NewTransaction() {
  if (!CheckPassword(1)) return;
  // A transaction needs a main account to post to.
  if (lists_.MainActs.Count() == 0) {
    QMessageBox::warning(this, tr("Warning"),
                         tr("You must create at least one Main Account before you can enter any Transactions.  Click "
                            "the 'Accounts' button to create a new Main Account"));
    return;
  }
  // Taken before the form so ShowNewTransaction can tell the new records by number.
  const std::int32_t firstNew = lists_.Trans.NextTransNo();
  if (ShowTransactForm(this, 0, -1)) {
    RefreshView();
    ShowNewTransaction(firstNew);
  }
}

void TMain::AccountsCommand() {
  if (!CheckPassword(1)) return;
  if (ShowAccountEditor(this, 2, 0, -1)) RefreshView();
}

void TMain::GroupsCommand() {
  if (!CheckPassword(1)) return;
  const bool changed = ShowGroupEditor(this, -1);
  // Lets the window repaint after the editor closes before the refresh.
  ProcessPending();
  if (changed) RefreshView();
}

void TMain::TransfersCommand() {
  if (ShowTransfers(this, nullptr)) AfterTransferChange();
}

void TMain::ReconcileCommand() {
  if (!CheckPassword(2)) return;
  if (!ShowReconcile(this)) return;
  if (TransSelActive) ReapplyTransactionSelection(this);
  ShowProgress(90);
  RecalcAll(lists_);
  ShowProgress(99);
  RefreshView();
  ShowProgress(100);
}

void TMain::ChartSequence(int code) {
  bool booksChanged = false;
  // Each chart window returns the next chart's code, 0 to stop. Each pass shows every item, then
  // hides the current chart's item and the last two actions, the separator and Reports.
  while (code != 0) {
    for (QAction* a : ChartsPopup->actions()) a->setVisible(true);
    const QList<QAction*> all = ChartsPopup->actions();
    const auto hideTail = [&] {
      all[all.size() - 2]->setVisible(false);
      all.last()->setVisible(false);
    };
    // The cash flow chart needs shown transactions; without them the loop ends.
    if (code == 10 && lists_.Trans.VisibleCount == 0) {
      QMessageBox::information(this, tr("Information"), tr("No Transactions selected to chart"));
      break;
    }
    // Code 15 shares the item of code 14.
    const int itemCode = code == 15 ? 14 : code;
    bool known = false;
    for (QAction* a : ChartItems)
      if (a->data().toInt() == itemCode) {
        a->setVisible(false);
        known = true;
      }
    // A code with no menu item ends the loop.
    if (!known) break;
    hideTail();
    // A set ChartWindow hook replaces the chart window.
    code = ChartWindow ? ChartWindow(code) : ShowChartWindow(this, code, &booksChanged);
  }
  for (QAction* a : ChartsPopup->actions()) a->setVisible(true);
  // A chart's book bar changed which books are shown: the worksheets follow once, at the end.
  if (booksChanged) Bars().ShownBooksChanged();
}

void TMain::ReportsCommand() {
  // Reports need a ready printer and password check 3.
  if (!DefaultPrinterReady(this) || !CheckPassword(3)) return;
  ShowReportsDialog(this);
}

void TMain::PrintCommand() {
  if (!DefaultPrinterReady(this) || !CheckPassword(5)) return;
  ShowPrintScreen(this);
}

void TMain::OptionsCommand(int page) {
  ProcessPending();
  const int answer = ShowOptionsDialog(this, page);
  ProcessPending();
  ApplyOptionsAnswer(answer);
}

void TMain::ApplyOptionsAnswer(int answer) {
  // Answer 0 changes nothing; 3 also resets scrolling; 2 or more recalculates all totals; any
  // other nonzero answer only refreshes, e.g. 1.
  if (answer == 0) return;
  // New column sets or row heights: every view starts at its top again, the current one at once.
  if (answer == 3) bars_->ResetScroll(false);
  if (answer >= 2) {
    RecalcAll(lists_);
    UpdateReportCommands();
  }
  RefreshView();
}

void TMain::HelpContents() {
  // Topic 26000 is the contents page; the message names the page that failed.
  if (!OpenHelp(26000))
    QMessageBox::information(this, tr("Information"), tr("The help pages could not be opened: %1").arg(HelpPage(26000)));
}

void TMain::AboutBox() {
  TAboutBox box(this);
  box.exec();
}

void TMain::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The setup below runs on the first showing only.
  if (firstShown_) return;
  firstShown_ = true;
  // Gradients need high colour and the option both.
  grid_->SetGradients(ColourMode == cmHighColour && options_->GetOption(optGradients));
  ResetViews();
  SetCommandStates();
  grid_->ClearGrid(true);
  bars_->Panels()->DateRange->ShowDates(Today(), Today());
  LayoutClient();
  ProcessPending();
  if (RestorePlacement) options_->RestoreWindow();
}

void TMain::closeEvent(QCloseEvent* e) {
  // If closing the book is refused, the window stays open.
  if (session_->FileOpen() && !CloseBook()) {
    e->ignore();
    return;
  }
  // Only this path stores the window placement.
  if (RestorePlacement) options_->StoreWindow();
  Closing = true;
  e->accept();
}

void TMain::ExitCommand() {
  // Set first so layout is skipped while the book closes; cleared again if the close is refused.
  Closing = true;
  if (!session_->FileOpen() || CloseBook()) {
    // Ends the loop without the close handler: this path stores no window position.
    QCoreApplication::exit(0);
    return;
  }
  Closing = false;
}
