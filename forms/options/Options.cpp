/*
 * The Options dialog's window builds four tab pages, ties each control to a TOptionsLogic that
 * holds the pending values, and refreshes the controls from it through ShowWorksheet and
 * ShowPassword. While controls are being written from the logic, filling_ is raised so their
 * change signals do not feed back into it. On the dialog's own first show the logic loads the
 * current settings and every page is filled. OK copies the General boxes into the logic and keeps
 * Logic.Ok's result as the answer. ShowOptions checks the gate before the dialog is built.
 */
#include "Options.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "ColumnProps.h"
#include "GridColours.h"
#include "MemoBox.h"
#include "OptionsManager.h"
#include "PasswordGate.h"
#include "Prompts.h"

namespace {
// A stored size of zero or less falls back to 8 points, and each style bit sets exactly one QFont
// flag.
QFont FontOf(const TGridSettings& g) {
  QFont f(QString::fromStdString(g.FontName), g.FontSize > 0 ? g.FontSize : 8);
  f.setBold(g.FontStyle & fsBold);
  f.setItalic(g.FontStyle & fsItalic);
  f.setUnderline(g.FontStyle & fsUnderline);
  f.setStrikeOut(g.FontStyle & fsStrikeOut);
  return f;
}

// The button shows the colour as a 14 by 14 filled icon beside its caption.
void ShowSwatch(QPushButton* b, TColor colour) {
  QPixmap pm(14, 14);
  pm.fill(ToQColor(colour));
  b->setIcon(QIcon(pm));
}

// Index i must name the same TGeneralOptions field as index i of the values arrays in showEvent
// and OKClick. "&&" shows a single ampersand in a Qt caption.
const char* const GeneralCaptions[8] = {
    "Use opening balances in Selections",
    "Create new &Transactions with current date",
    "&Auto-update backup file",
    "&Show welcome screen on startup",
    "&Display last transaction when files are opened",
    "Include disabled Transactions in Balance && Totals",
    "Make new Transactions unreconciled by default",
    "Only show balance at the end of each day",
};
// BuildPasswordPage puts box i at row i % 4, column i / 4, so index 4 starts the second column.
const char* const ProtectCaptions[ProtectionCount] = {"F&ile Opening", "&Deleting", "Addi&ng", "&Editing",
                                                      "&Worksheet", "Repor&ts", "P&rinting"};
}  // namespace

// Logic, StartPage and Mode are declared before ctx_, so they read Context before it is moved into
// ctx_. Declaring ctx_ first would hand them a moved-from context. Mode is cmHighColour when the
// context has no options manager.
TOptions::TOptions(TOptionsContext Context, int Start, QWidget* parent)
    : QDialog(parent), Logic(Context), StartPage(Start), Mode(Context.Options ? Context.Options->ColourMode : cmHighColour),
      ctx_(std::move(Context)) {
  setWindowTitle(tr("Options"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // The tabs' positions are the page indices that OptionsHelpContext, StartPage and PageChanging
  // use. The builders run here so the widget pointers exist before the help loop below reads them.
  PageControl1->addTab(BuildWorksheetPage(), tr("Worksheet"));
  PageControl1->addTab(BuildPasswordPage(), tr("Password"));
  PageControl1->addTab(BuildFilePage(), tr("File"));
  PageControl1->addTab(BuildGeneralPage(), tr("General"));
  OKBtn = new QPushButton(tr("&OK"), this);
  CancelBtn = new QPushButton(tr("&Cancel"), this);
  HelpBtn = new QPushButton(tr("&Help"), this);
  OKBtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(PageControl1);
  lay->addLayout(buttons);

  // The dialog opens on the pending font; cancelling leaves g untouched and returns false. The
  // size is clamped to 6..20 points, so 24 becomes 20, and the style bits are rebuilt from the
  // four flags.
  ChooseFont = [this](TGridSettings& g) {
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, FontOf(g), this, tr("Font"), QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
    if (!ok) return false;
    g.FontName = f.family().toStdString();
    g.FontSize = qBound(6, f.pointSize(), 20);
    g.FontStyle = (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0) |
                  (f.strikeOut() ? fsStrikeOut : 0);
    return true;
  };
  // An invalid QColor means the dialog was cancelled, so c keeps its value.
  ChooseColour = [this](TColor& c) {
    const QColor q = QColorDialog::getColor(ToQColor(c), this);
    if (!q.isValid()) return false;
    c = RGBColour(unsigned(q.red()), unsigned(q.green()), unsigned(q.blue()));
    return true;
  };
  // The column editor edits the options manager's columns with the pending font. Its result tells
  // EditColumnsClick whether anything was applied.
  EditColumns = [this](QFont font) {
    return ShowColumnProperties(ctx_.Options->Columns, Mode, 0, font, ctx_.RedrawWorksheet, this);
  };
  // The qualified name calls the free function rather than this member of the same name.
  AskNewPassword = [](std::string& p) { return ::AskNewPassword(p); };

  // Help contexts: F1 on a control opens its place in the guide, on a page's other parts and the
  // buttons the page's own.
  int n = 0;
  // The contexts are consecutive in list order, FontText 3001 through ApplyBtn 3009.
  for (QWidget* w : std::initializer_list<QWidget*>{FontText, ChangeFontBtn, OutlineColourBtn, EditColumnsBtn, GradientBox,
                                                     DefaultRadio, UserRadio, SaveUserBtn, ApplyBtn})
    w->setProperty("HelpContext", 3001 + n++);
  n = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{ChangePasswordBtn, ClearPasswordBtn}) w->setProperty("HelpContext", 3011 + n++);
  // n is not reset after the two password buttons (3011, 3012), so the protection boxes continue
  // from 3013.
  for (QCheckBox* b : ProtectBoxes) b->setProperty("HelpContext", 3011 + n++);
  CommentMemo->setProperty("HelpContext", 3021);
  n = 0;
  for (QCheckBox* b : GeneralBoxes) b->setProperty("HelpContext", 3031 + n++);
  for (int page = 0; page < PageControl1->count(); ++page)
    PageControl1->widget(page)->setProperty("HelpContext", OptionsHelpContext[page]);
  OKBtn->setProperty("HelpContext", 10);
  CancelBtn->setProperty("HelpContext", 20);
  HelpBtn->setProperty("HelpContext", 40);
  // currentChanged gives -1 when no tab is current, and that value would index past
  // OptionsHelpContext.
  auto pageHelp = [this](int page) {
    if (page < 0) return;
    setProperty("HelpContext", OptionsHelpContext[page]);
    PageControl1->setProperty("HelpContext", OptionsHelpContext[page]);
  };
  pageHelp(0);
  connect(PageControl1, &QTabWidget::currentChanged, this, pageHelp);
  // Connected after pageHelp. When PageChanging turns the tab back, the second currentChanged it
  // causes sets the help context to the restored page.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) { PageChanging(page); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Does nothing while ShowHelp is empty, which is how the constructor leaves it.
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(OptionsHelpContext[PageControl1->currentIndex()]);
  });
  resize(470, 360);
}

QWidget* TOptions::BuildWorksheetPage() {
  auto* page = new QWidget;
  auto* fontGroup = new QGroupBox(tr("Worksheet Font"), page);
  FontText = new QLineEdit(fontGroup);
  FontText->setObjectName(QStringLiteral("FontText"));
  FontText->setReadOnly(true);
  ChangeFontBtn = new QPushButton(tr("Chang&e Font"), fontGroup);
  auto* fl = new QHBoxLayout(fontGroup);
  fl->addWidget(FontText, 1);
  fl->addWidget(ChangeFontBtn);
  OutlineColourBtn = new QPushButton(tr("Outline Colour"), page);
  OutlineColourBtn->setObjectName(QStringLiteral("OutlineColourBtn"));
  EditColumnsBtn = new QPushButton(tr("&Edit Columns..."), page);
  GradientBox = new QCheckBox(tr("&Use gradient colour fill in columns"), page);
  GradientBox->setVisible(Mode == cmHighColour);
  SettingsGroup = new QGroupBox(tr("Worksheet Settings"), page);
  DefaultRadio = new QRadioButton(tr("Program &default settings"), SettingsGroup);
  UserRadio = new QRadioButton(tr("&User settings"), SettingsGroup);
  auto* sl = new QVBoxLayout(SettingsGroup);
  sl->addWidget(DefaultRadio);
  sl->addWidget(UserRadio);
  SaveUserBtn = new QPushButton(tr("&Save Current Settings as User settings"), page);
  ApplyBtn = new QPushButton(tr("&Apply new Worksheet settings"), page);
  SDOBtn = new QPushButton(QStringLiteral("SDO"), page);
  SDOBtn->setObjectName(QStringLiteral("SDO"));
  SDOBtn->hide();
  auto* lay = new QGridLayout(page);
  lay->addWidget(fontGroup, 0, 0, 1, 2);
  lay->addWidget(OutlineColourBtn, 1, 0);
  lay->addWidget(EditColumnsBtn, 1, 1);
  lay->addWidget(GradientBox, 2, 0, 1, 2);
  lay->addWidget(SettingsGroup, 3, 0, 3, 1);
  lay->addWidget(SaveUserBtn, 3, 1);
  lay->addWidget(ApplyBtn, 4, 1);
  lay->addWidget(SDOBtn, 5, 1);
  lay->setRowStretch(6, 1);

  connect(ChangeFontBtn, &QPushButton::clicked, this, [this] {
    // The dialog works on a copy, so a cancelled font dialog leaves Logic untouched. ChangeGrid
    // then marks the grid as held in no saved set.
    TGridSettings g = Logic.Grid;
    if (!ChooseFont || !ChooseFont(g)) return;
    Logic.ChangeGrid(g);
    ShowWorksheet();
  });
  connect(OutlineColourBtn, &QPushButton::clicked, this, [this] {
    TGridSettings g = Logic.Grid;
    if (!ChooseColour || !ChooseColour(g.LineColour)) return;
    Logic.ChangeGrid(g);
    ShowWorksheet();
  });
  connect(EditColumnsBtn, &QPushButton::clicked, this, [this] { EditColumnsClick(); });
  // ShowWorksheet's setChecked emits toggled. Without the guard, every refresh would write the
  // option and call the gradient hook.
  connect(GradientBox, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) Logic.SetGradientOption(on);
  });
  // clicked, unlike toggled, is not emitted by ShowWorksheet's setChecked, so a refresh never
  // chooses a set.
  connect(DefaultRadio, &QRadioButton::clicked, this, [this] {
    Logic.ChooseSet(0);
    ShowWorksheet();
  });
  connect(UserRadio, &QRadioButton::clicked, this, [this] {
    Logic.ChooseSet(1);
    ShowWorksheet();
  });
  connect(ApplyBtn, &QPushButton::clicked, this, [this] {
    Logic.Apply();
    ShowWorksheet();
  });
  connect(SaveUserBtn, &QPushButton::clicked, this, [this] {
    Logic.SaveAsUser();
    ShowWorksheet();
  });
  // SDO stores the program default set; the button is reachable only while it is shown by the key
  // handlers.
  connect(SDOBtn, &QPushButton::clicked, this, [this] {
    Logic.SaveDefault();
    ShowWorksheet();
  });
  return page;
}

QWidget* TOptions::BuildPasswordPage() {
  auto* page = new QWidget;
  ChangePasswordBtn = new QPushButton(page);
  ChangePasswordBtn->setObjectName(QStringLiteral("ChangePasswordBtn"));
  ClearPasswordBtn = new QPushButton(tr("Clea&r Password"), page);
  ClearPasswordBtn->setObjectName(QStringLiteral("ClearPasswordBtn"));
  ProtectGroup = new QGroupBox(tr("Password Protect"), page);
  auto* gl = new QGridLayout(ProtectGroup);
  for (int i = 0; i < ProtectionCount; ++i) {
    ProtectBoxes[std::size_t(i)] = new QCheckBox(tr(ProtectCaptions[i]), ProtectGroup);
    gl->addWidget(ProtectBoxes[std::size_t(i)], i % 4, i / 4);
    // i is captured by value, so each box writes its own protection. The refresh is needed because
    // any ticked protection disables Clear Password.
    connect(ProtectBoxes[std::size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
      if (filling_) return;
      Logic.Protections[std::size_t(i)] = on;
      ShowPassword();
    });
  }
  auto* note = new QLabel(tr("The password controls what can be done with this book in Quimbel Books. It is kept in "
                             "the book file; the book itself is not encrypted."),
                          page);
  note->setWordWrap(true);
  auto* lay = new QGridLayout(page);
  lay->addWidget(ChangePasswordBtn, 0, 0);
  lay->addWidget(ClearPasswordBtn, 1, 0);
  lay->addWidget(ProtectGroup, 0, 1, 3, 1);
  lay->addWidget(note, 3, 0, 1, 2);
  lay->setRowStretch(2, 1);

  connect(ChangePasswordBtn, &QPushButton::clicked, this, [this] {
    std::string p;
    // The page is refreshed even when the dialog is cancelled. Once a password is pending, the
    // caption switches to "Change Password" and Clear may become enabled.
    if (AskNewPassword && AskNewPassword(p)) Logic.NewPassword(p);
    ShowPassword();
  });
  connect(ClearPasswordBtn, &QPushButton::clicked, this, [this] {
    Logic.ClearPassword();
    ShowPassword();
  });
  return page;
}

QWidget* TOptions::BuildFilePage() {
  auto* page = new QWidget;
  CommentMemo = new TMemoBox(page, MemoChars::Comment);
  CommentMemo->setObjectName(QStringLiteral("CommentMemo"));
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(new QLabel(tr("File Comments"), page));
  lay->addWidget(CommentMemo);
  connect(CommentMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (filling_) return;
    const std::string text = CommentMemo->toPlainText().toStdString();
    // setPlainText emits textChanged again, so the rewrite runs under filling_. The cursor is
    // moved to the end because setPlainText puts it at the start.
    Logic.EditComment(text);
    // The memo takes at most 255 characters.
    if (Logic.Comment != text) {
      filling_ = true;
      CommentMemo->setPlainText(QString::fromStdString(Logic.Comment));
      CommentMemo->moveCursor(QTextCursor::End);
      filling_ = false;
    }
  });
  return page;
}

QWidget* TOptions::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* lay = new QVBoxLayout(page);
  // GeneralBoxes and GeneralCaptions both hold 8 entries, so i stays in range for both.
  for (std::size_t i = 0; i < GeneralBoxes.size(); ++i) {
    GeneralBoxes[i] = new QCheckBox(tr(GeneralCaptions[i]), page);
    lay->addWidget(GeneralBoxes[i]);
  }
  lay->addStretch();
  return page;
}

QFont TOptions::PendingFont() const { return FontOf(Logic.Grid); }

void TOptions::ShowWorksheet() {
  filling_ = true;
  const TGridSettings& g = Logic.Grid;
  // The font name and size are shown as text, e.g. "Arial, 10".
  FontText->setText(QStringLiteral("%1, %2").arg(QString::fromStdString(g.FontName)).arg(g.FontSize));
  ShowSwatch(OutlineColourBtn, g.LineColour);
  GradientBox->setChecked(Logic.Gradients);
  // A cleared radio group needs exclusivity off for a moment.
  SettingsGroup->setProperty("choice", Logic.SetChoice);
  // With SetChoice -1 both radios end up unchecked, which auto-exclusivity would not allow.
  DefaultRadio->setAutoExclusive(false);
  UserRadio->setAutoExclusive(false);
  DefaultRadio->setChecked(Logic.SetChoice == 0);
  UserRadio->setChecked(Logic.SetChoice == 1);
  DefaultRadio->setAutoExclusive(true);
  UserRadio->setAutoExclusive(true);
  ApplyBtn->setEnabled(Logic.ApplyEnabled);
  SaveUserBtn->setEnabled(Logic.SaveEnabled);
  filling_ = false;
}

void TOptions::ShowPassword() {
  // ProtectionEnabled decides whether the protection boxes can be changed at all; their ticks are
  // still written from Logic either way.
  filling_ = true;
  ChangePasswordBtn->setText(tr(Logic.ChangeCaption().c_str()));
  ClearPasswordBtn->setEnabled(Logic.ClearEnabled());
  ProtectGroup->setEnabled(Logic.ProtectionEnabled());
  for (std::size_t i = 0; i < ProtectBoxes.size(); ++i) ProtectBoxes[i]->setChecked(Logic.Protections[i]);
  filling_ = false;
}

void TOptions::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Shows from the window system, such as restoring from minimised, skip the reload. Only the
  // dialog's own show discards pending edits.
  if (e->spontaneous()) return;
  Logic.Load();
  ShowWorksheet();
  ShowPassword();
  filling_ = true;
  CommentMemo->setPlainText(QString::fromStdString(Logic.Comment));
  const TGeneralOptions& g = Logic.General;
  const bool values[8] = {g.UseOpenBalInSel, g.NewTransDate,    g.AutoBak,          g.ShowWelcome,
                          g.OpenToLast,      g.IncludeDisabled, g.NewTransDisabled, g.BalanceEndDay};
  for (std::size_t i = 0; i < GeneralBoxes.size(); ++i) GeneralBoxes[i]->setChecked(values[i]);
  filling_ = false;
  // Cleared after filling so the loaded comment counts as unedited.
  Logic.CommentChanged = false;
  // turning_ keeps PageChanging from re-checking the start page, which ShowOptions' gate has
  // already passed. An out-of-range StartPage such as 7 opens page 0.
  turning_ = true;
  PageControl1->setCurrentIndex(StartPage >= 0 && StartPage < OptionsPageCount ? StartPage : 0);
  page_ = PageControl1->currentIndex();
  turning_ = false;
  CentreOnWorkArea(this);
}

// A page refused by the password goes back to the page shown before.
void TOptions::PageChanging(int page) {
  // Ignores the currentChanged caused by its own setCurrentIndex. page_ always holds the last
  // accepted page.
  if (turning_) return;
  if (Logic.MaySelectPage(page)) {
    page_ = page;
    return;
  }
  turning_ = true;
  PageControl1->setCurrentIndex(page_);
  turning_ = false;
}

void TOptions::EditColumnsClick() {
  // In 16-colour mode the editor never opens, and only the message is shown.
  if (Mode == cm16Colour) {
    ctx_.Prompts->ShowMessage(TMsgKind::Information, MsgEditColumnsLowColour);
    return;
  }
  if (EditColumns && EditColumns(PendingFont())) {
    Logic.ColumnsEdited();
    // The column editor has already changed the columns in force, so the caller's unsaved-settings
    // flag is raised here instead of waiting for OK.
    if (ctx_.UnsavedSettings) *ctx_.UnsavedSettings = true;
    ShowWorksheet();
  }
}

void TOptions::keyPressEvent(QKeyEvent* e) {
  // SDO appears while Ctrl and "=" are held, and releasing either key hides it again.
  if (e->key() == Qt::Key_Equal && (e->modifiers() & Qt::ControlModifier)) SDOBtn->show();
  QDialog::keyPressEvent(e);
}

void TOptions::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Equal || e->key() == Qt::Key_Control) SDOBtn->hide();
  QDialog::keyReleaseEvent(e);
}

void TOptions::OKClick() {
  // The dialog is hidden before Logic.Ok runs, so any message Ok shows (the read-only notice)
  // appears without it.
  hide();
  TGeneralOptions& g = Logic.General;
  bool* values[8] = {&g.UseOpenBalInSel, &g.NewTransDate,    &g.AutoBak,          &g.ShowWelcome,
                     &g.OpenToLast,      &g.IncludeDisabled, &g.NewTransDisabled, &g.BalanceEndDay};
  // Same index order as the values array in showEvent.
  for (std::size_t i = 0; i < GeneralBoxes.size(); ++i) *values[i] = GeneralBoxes[i]->isChecked();
  answer_ = Logic.Ok();
  accept();
}

int ShowOptions(TOptionsContext Context, int StartPage, QWidget* parent, const std::function<void(TOptions&)>& Setup) {
  // This separate logic instance only runs the password gate; the dialog builds its own from the
  // context.
  TOptionsLogic gate(Context);
  if (!gate.MayOpen(StartPage)) return oaCancelled;
  TOptions dlg(std::move(Context), StartPage, parent);
  if (Setup) Setup(dlg);
  dlg.exec();
  // Cancel and closing the window reject, giving oaCancelled.
  return dlg.result() == QDialog::Accepted ? dlg.Answer() : oaCancelled;
}
