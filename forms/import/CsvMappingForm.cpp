/*
 * A dialog that maps the columns of a CSV file onto transaction fields, with a live preview of how
 * each row is read. The form owns Map, built from the file bytes and a profile store, and its
 * controls mirror Map.Mapping. ShowMapping writes the mapping into the controls while FShowing is
 * set, so their change signals do not write back. ReadControls copies the controls into the
 * mapping, refreshes Map, and redraws either everything or only the preview. ShowPreview fills the
 * table and the status line from Map's rows and counts, and enables OK only when some shown row is
 * read.
 */
#include "CsvMappingForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"

namespace {
// Choices whose data is the mapping's character.
const std::pair<const char*, char> Delimiters[] = {{"Comma ,", ','}, {"Semicolon ;", ';'}, {"Tab", '\t'}, {"Bar |", '|'}};
const std::pair<const char*, char> Decimals[] = {{"Point .", '.'}, {"Comma ,", ','}};
// A value of 0 stands for no thousands separator; CharOf gives it back as 0.
const std::pair<const char*, char> Thousands[] = {{"None", 0}, {"Comma ,", ','}, {"Point .", '.'}, {"Space", ' '}, {"Apostrophe '", '\''}};
// These are Qt date format strings; the combo is made editable below, so other formats can be
// typed.
const char* const DateFormats[] = {"dd/MM/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "dd.MM.yyyy", "dd.MM.yy",
                                   "d/M/yyyy",   "dd/MM/yy",   "MM/dd/yy",   "yyyyMMdd",   "dd-MMM-yyyy",
                                   "dd MMM yyyy", "d MMMM yyyy", "MMMM d, yyyy"};

// Gives the header caption for a column's role in the preview. crNone gives an empty string, which
// ShowPreview tests so that it shows the bare column number instead.
const char* RoleName(TCsvColumnRole Role) {
  switch (Role) {
    case crDate: return "Date";
    case crAmount: return "Amount";
    case crDebit: return "Debit";
    case crCredit: return "Credit";
    case crReference: return "Reference";
    case crDescription: return "Description";
    case crFlag: return "Debit/Credit";
    case crNone: break;
  }
  return "";
}

template <std::size_t N>
void FillChars(QComboBox* Combo, const std::pair<const char*, char> (&Items)[N]) {
  // Each character is stored as its unsigned value in an int, so the item data is never negative
  // and matches the lookup in SelectChar.
  for (const auto& [Text, Ch] : Items) Combo->addItem(QString::fromLatin1(Text), int(static_cast<unsigned char>(Ch)));
}

char CharOf(const QComboBox* Combo) { return static_cast<char>(Combo->currentData().toInt()); }
void SelectData(QComboBox* Combo, int Data) {
  const int I = Combo->findData(Data);
  // A value that is not in the list leaves the current choice as it was.
  if (I >= 0) Combo->setCurrentIndex(I);
}
void SelectChar(QComboBox* Combo, char Ch) { SelectData(Combo, int(static_cast<unsigned char>(Ch))); }

QComboBox* Combo(QWidget* Parent, const char* Name) {
  auto* C = new QComboBox(Parent);
  C->setObjectName(QLatin1String(Name));
  return C;
}
}  // namespace

TCsvMappingForm::TCsvMappingForm(std::string FileBytes, const QString& FileName, const TCsvMapping& Start,
                                 QWidget* Parent, TCsvProfileStore Store)
    : QDialog(Parent), Map(std::move(FileBytes), std::move(Store)) {
  // The starting mapping goes into Map before any control exists; ShowMapping near the end of the
  // constructor copies it into the controls.
  Map.SetMapping(Start);
  setObjectName(QStringLiteral("CsvMapping"));
  setWindowTitle(QStringLiteral("CSV Columns - ") + QFileInfo(FileName).fileName());
  setProperty("HelpContext", 33000);  // F1 opens the guide's import page there

  ProfileCombo = Combo(this, "ProfileCombo");
  ProfileCombo->setMinimumContentsLength(18);
  LoadProfileBtn = new QPushButton(QStringLiteral("&Load"), this);
  SaveProfileBtn = new QPushButton(QStringLiteral("&Save As..."), this);
  DeleteProfileBtn = new QPushButton(QStringLiteral("&Delete"), this);
  LoadProfileBtn->setObjectName(QStringLiteral("LoadProfileBtn"));
  SaveProfileBtn->setObjectName(QStringLiteral("SaveProfileBtn"));
  DeleteProfileBtn->setObjectName(QStringLiteral("DeleteProfileBtn"));

  EncodingCombo = Combo(this, "EncodingCombo");
  // Index 0 is UTF-8 and index 1 is Windows-1252; ShowMapping and ReadControls rely on this order.
  EncodingCombo->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
  DelimiterCombo = Combo(this, "DelimiterCombo");
  FillChars(DelimiterCombo, Delimiters);
  SkipSpin = new QSpinBox(this);
  SkipSpin->setObjectName(QStringLiteral("SkipSpin"));
  SkipSpin->setRange(0, 99);

  DateColumnCombo = Combo(this, "DateColumnCombo");
  DateFormatCombo = Combo(this, "DateFormatCombo");
  DateFormatCombo->setEditable(true);
  for (const char* F : DateFormats) DateFormatCombo->addItem(QString::fromLatin1(F));
  SignedRadio = new QRadioButton(QStringLiteral("One signed column"), this);
  DebitCreditRadio = new QRadioButton(QStringLiteral("Debit and credit columns"), this);
  SignedRadio->setObjectName(QStringLiteral("SignedRadio"));
  DebitCreditRadio->setObjectName(QStringLiteral("DebitCreditRadio"));
  AmountColumnCombo = Combo(this, "AmountColumnCombo");
  DebitColumnCombo = Combo(this, "DebitColumnCombo");
  CreditColumnCombo = Combo(this, "CreditColumnCombo");
  FlagColumnCombo = Combo(this, "FlagColumnCombo");
  FlagColumnCombo->setToolTip(QStringLiteral("A column that says debit or credit (DR/CR, D/C, S/H, -/+, Af/Bij): where it "
                                             "says so, it decides which way the amount goes."));
  MoneyOutCheck = new QCheckBox(QStringLiteral("Amounts are money &out (a card statement)"), this);
  MoneyOutCheck->setObjectName(QStringLiteral("MoneyOutCheck"));
  DecimalCombo = Combo(this, "DecimalCombo");
  FillChars(DecimalCombo, Decimals);
  ThousandsCombo = Combo(this, "ThousandsCombo");
  FillChars(ThousandsCombo, Thousands);
  ReferenceColumnCombo = Combo(this, "ReferenceColumnCombo");
  DescriptionColumnCombo = Combo(this, "DescriptionColumnCombo");

  PreviewTable = new QTableWidget(this);
  PreviewTable->setObjectName(QStringLiteral("PreviewTable"));
  PreviewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PreviewTable->setSelectionMode(QAbstractItemView::NoSelection);
  // Row height is the font height plus 6 pixels.
  PreviewTable->verticalHeader()->setDefaultSectionSize(PreviewTable->fontMetrics().height() + 6);
  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  StatusLabel->setWordWrap(true);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setProperty("HelpContext", 10);
  // OK is the default button, so Enter accepts the dialog.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setProperty("HelpContext", 20);

  // Profiles along the top, the file and the columns side by side, the preview below.
  auto* Top = new QHBoxLayout;
  Top->addWidget(new QLabel(QStringLiteral("Profile:"), this));
  Top->addWidget(ProfileCombo, 1);
  for (QPushButton* B : {LoadProfileBtn, SaveProfileBtn, DeleteProfileBtn}) {
    // The profile buttons must not become the default when they take focus, so Enter stays with
    // OK.
    B->setAutoDefault(false);
    Top->addWidget(B);
  }

  auto* FileBox = new QGroupBox(QStringLiteral("File"), this);
  auto* FileForm = new QFormLayout(FileBox);
  FileForm->addRow(QStringLiteral("&Encoding:"), EncodingCombo);
  FileForm->addRow(QStringLiteral("Deli&miter:"), DelimiterCombo);
  FileForm->addRow(QStringLiteral("&Lines before the data:"), SkipSpin);
  FileForm->addRow(QStringLiteral("Decimal se&parator:"), DecimalCombo);
  FileForm->addRow(QStringLiteral("&Thousands separator:"), ThousandsCombo);

  auto* ColBox = new QGroupBox(QStringLiteral("Columns"), this);
  auto* ColForm = new QFormLayout(ColBox);
  ColForm->addRow(QStringLiteral("Da&te column:"), DateColumnCombo);
  ColForm->addRow(QStringLiteral("Date &format:"), DateFormatCombo);
  auto* Kind = new QHBoxLayout;
  Kind->addWidget(SignedRadio);
  Kind->addWidget(DebitCreditRadio);
  ColForm->addRow(QStringLiteral("Amount:"), Kind);
  ColForm->addRow(QStringLiteral("&Amount column:"), AmountColumnCombo);
  ColForm->addRow(QString(), MoneyOutCheck);
  ColForm->addRow(QStringLiteral("De&bit column:"), DebitColumnCombo);
  ColForm->addRow(QStringLiteral("C&redit column:"), CreditColumnCombo);
  ColForm->addRow(QStringLiteral("Debit/credit fla&g:"), FlagColumnCombo);
  ColForm->addRow(QStringLiteral("Re&ference column:"), ReferenceColumnCombo);
  ColForm->addRow(QStringLiteral("Descr&iption column:"), DescriptionColumnCombo);

  auto* Boxes = new QHBoxLayout;
  Boxes->addWidget(FileBox);
  Boxes->addWidget(ColBox, 1);

  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(StatusLabel, 1);
  Buttons->addWidget(OKBtn);
  Buttons->addWidget(CancelBtn);

  auto* Lay = new QVBoxLayout(this);
  Lay->addLayout(Top);
  Lay->addLayout(Boxes);
  Lay->addWidget(new QLabel(QStringLiteral("Preview of the first rows:"), this));
  Lay->addWidget(PreviewTable, 1);
  Lay->addLayout(Buttons);

  // The controls are filled before any signal is connected, so this first ShowMapping cannot run
  // ReadControls.
  ShowMapping();
  // An empty name selects nothing by name, so the list shows its first entry.
  FillProfiles(QString());

  // Any change in one of these combos reads the whole form back into the mapping.
  for (QComboBox* C : {EncodingCombo, DelimiterCombo, DateColumnCombo, AmountColumnCombo, DebitColumnCombo,
                       CreditColumnCombo, FlagColumnCombo, DecimalCombo, ThousandsCombo, ReferenceColumnCombo,
                       DescriptionColumnCombo})
    connect(C, &QComboBox::currentIndexChanged, this, [this] { ReadControls(); });
  connect(MoneyOutCheck, &QCheckBox::toggled, this, [this] { ReadControls(); });
  // The date format combo is editable, so this signal fires on each keystroke and the preview
  // follows the typing.
  connect(DateFormatCombo, &QComboBox::currentTextChanged, this, [this] { ReadControls(); });
  connect(SkipSpin, &QSpinBox::valueChanged, this, [this] { ReadControls(); });
  // Only SignedRadio is connected: the two radios share a parent and are auto-exclusive, so
  // checking either one toggles it. Switching the amount kind changes which combos are enabled, so
  // the whole mapping is redrawn.
  connect(SignedRadio, &QRadioButton::toggled, this, [this](bool On) {
    if (FShowing) return;
    Map.SetSignedAmount(On);
    ShowMapping();
  });
  // A profile chosen in the list is taken at once; Load takes it again after changes.
  const auto LoadCurrent = [this] {
    // A failed load leaves the form unchanged.
    if (Map.LoadProfile(ProfileCombo->currentText().toStdString())) ShowMapping();
  };
  // activated fires only on a user's choice, not when FillProfiles refills the list.
  connect(ProfileCombo, &QComboBox::activated, this, LoadCurrent);
  connect(LoadProfileBtn, &QPushButton::clicked, this, LoadCurrent);
  connect(SaveProfileBtn, &QPushButton::clicked, this, [this] { SaveProfile(); });
  connect(DeleteProfileBtn, &QPushButton::clicked, this, [this] { DeleteProfile(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // As large as the preview wants, within the screen it opens on (1024x768 included).
  const QRect Area = (Parent && Parent->screen() ? Parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  // The size is capped at 920 by 640 pixels; on smaller screens it leaves a margin of 40 by 60
  // pixels.
  resize(std::min(920, Area.width() - 40), std::min(640, Area.height() - 60));
  CentreOnWorkArea(this);
}

void TCsvMappingForm::FillColumnCombos() {
  // Captions from the last skipped line (a header sits just above the data): "2: Amount".
  const auto& Rows = Map.Rows();
  // The title row is the last skipped line, at index SkipLines - 1, capped by the number of rows.
  // For example, SkipLines 3 with 10 rows uses row 2. With no skipped lines, or no rows, TitleRow
  // is -1 and the plain "Column n" captions are used.
  const int TitleRow = std::min<int>(Map.Mapping.SkipLines, int(Rows.size())) - 1;
  for (QComboBox* C : {DateColumnCombo, AmountColumnCombo, DebitColumnCombo, CreditColumnCombo, FlagColumnCombo,
                       ReferenceColumnCombo, DescriptionColumnCombo}) {
    // Signals are blocked while the list is rebuilt, so clearing it does not run ReadControls and
    // wipe the column choices.
    QSignalBlocker B(C);
    C->clear();
    // The data -1 marks an unused column and always sits at index 0.
    C->addItem(QStringLiteral("(not used)"), -1);
    for (int I = 0; I < Map.ColumnCount(); ++I) {
      QString Text = QStringLiteral("Column %1").arg(I + 1);
      if (TitleRow >= 0 && I < int(Rows[TitleRow].Cells.size()) && !Rows[TitleRow].Cells[I].empty())
        Text = QStringLiteral("%1: %2").arg(I + 1).arg(QString::fromStdString(Rows[TitleRow].Cells[I]).left(24));
      C->addItem(Text, I);
    }
  }
  // The count is remembered so that ReadControls can tell when the columns changed and the lists
  // must be rebuilt.
  FComboColumns = Map.ColumnCount();
}

void TCsvMappingForm::ShowMapping() {
  // While this is set, ReadControls ignores the change signals that setting the controls raises.
  FShowing = true;
  const TCsvMapping& M = Map.Mapping;
  EncodingCombo->setCurrentIndex(M.Windows1252 ? 1 : 0);
  SelectChar(DelimiterCombo, M.Delimiter);
  SkipSpin->setValue(M.SkipLines);
  SelectChar(DecimalCombo, M.DecimalSeparator);
  SelectChar(ThousandsCombo, M.ThousandsSeparator);
  // Only a new text: setting the same one would move the cursor of a user typing in it.
  if (DateFormatCombo->currentText().toStdString() != M.DateFormat) DateFormatCombo->setCurrentText(QString::fromStdString(M.DateFormat));
  SignedRadio->setChecked(Map.SignedAmount());
  DebitCreditRadio->setChecked(!Map.SignedAmount());
  // Map is refreshed before FillColumnCombos, which reads Map's rows and column count.
  Map.Refresh();
  FillColumnCombos();
  const std::pair<QComboBox*, int> Columns[] = {{DateColumnCombo, M.DateColumn},     {AmountColumnCombo, M.AmountColumn},
                                                {DebitColumnCombo, M.DebitColumn},   {CreditColumnCombo, M.CreditColumn},
                                                {FlagColumnCombo, M.FlagColumn},     {ReferenceColumnCombo, M.ReferenceColumn},
                                                {DescriptionColumnCombo, M.DescriptionColumn}};
  for (const auto& [C, Col] : Columns) {
    QSignalBlocker B(C);
    // A column that is not in the list makes findData return -1, and the max turns that into index
    // 0, "(not used)".
    C->setCurrentIndex(std::max(0, C->findData(Col)));
  }
  // Only the controls of the chosen amount kind are enabled.
  AmountColumnCombo->setEnabled(Map.SignedAmount());
  MoneyOutCheck->setChecked(M.AmountsAreMoneyOut);
  MoneyOutCheck->setEnabled(Map.SignedAmount());
  DebitColumnCombo->setEnabled(!Map.SignedAmount());
  CreditColumnCombo->setEnabled(!Map.SignedAmount());
  FShowing = false;
  ShowPreview();
}

void TCsvMappingForm::ReadControls() {
  if (FShowing) return;
  TCsvMapping& M = Map.Mapping;
  M.Windows1252 = EncodingCombo->currentIndex() == 1;
  M.Delimiter = CharOf(DelimiterCombo);
  M.SkipLines = SkipSpin->value();
  M.DecimalSeparator = CharOf(DecimalCombo);
  M.ThousandsSeparator = CharOf(ThousandsCombo);
  M.DateFormat = DateFormatCombo->currentText().toStdString();
  M.DateColumn = DateColumnCombo->currentData().toInt();
  // Only the columns of the active amount kind are read back, so the other kind keeps its columns
  // for a switch back.
  if (Map.SignedAmount()) {
    M.AmountColumn = AmountColumnCombo->currentData().toInt();
    M.AmountsAreMoneyOut = MoneyOutCheck->isChecked();
  } else {
    M.DebitColumn = DebitColumnCombo->currentData().toInt();
    M.CreditColumn = CreditColumnCombo->currentData().toInt();
  }
  M.FlagColumn = FlagColumnCombo->currentData().toInt();
  M.ReferenceColumn = ReferenceColumnCombo->currentData().toInt();
  M.DescriptionColumn = DescriptionColumnCombo->currentData().toInt();
  // A change of delimiter or encoding can change the column count, and with skipped lines the
  // caption row may have changed too. In either case the combos are rebuilt through ShowMapping;
  // otherwise only the preview is redrawn.
  Map.Refresh();
  // Another delimiter or encoding may give other columns (and captions).
  if (Map.ColumnCount() != FComboColumns || M.SkipLines > 0) ShowMapping();
  else ShowPreview();
}

void TCsvMappingForm::ShowPreview() {
  const auto& Rows = Map.Rows();
  const int Cols = Map.ColumnCount();
  // Spans outlive clear(): an error cell spread over the result columns would hide the amount of
  // the same row once the mapping reads it.
  PreviewTable->clearSpans();
  PreviewTable->clear();
  PreviewTable->setRowCount(int(Rows.size()));
  // Two extra columns on the right show the date and the amount as read.
  PreviewTable->setColumnCount(Cols + 2);
  QStringList Titles, Lines;
  for (int C = 0; C < Cols; ++C) {
    const char* Role = RoleName(Map.RoleOf(C));
    // A mapped column shows its role in the header, such as "2 [Amount]".
    Titles << (*Role ? QStringLiteral("%1 [%2]").arg(C + 1).arg(QLatin1String(Role)) : QString::number(C + 1));
  }
  Titles << QStringLiteral("= Date") << QStringLiteral("= Amount");
  PreviewTable->setHorizontalHeaderLabels(Titles);
  for (const TCsvPreviewRow& Row : Rows) Lines << QString::number(Row.Line);  // the file's own line numbers
  PreviewTable->setVerticalHeaderLabels(Lines);
  const QColor Mapped(255, 244, 190), Result(222, 240, 222), Bad(255, 214, 214);
  // Spread puts one message across both result columns. An invalid colour, as for skipped rows,
  // leaves the background at its default.
  const auto Spread = [&](int R, const QString& Text, const QColor& Back, bool Grey) {
    auto* Item = new QTableWidgetItem(Text);
    if (Back.isValid()) Item->setBackground(Back);
    if (Grey) Item->setForeground(Qt::gray);
    Item->setToolTip(Text);
    PreviewTable->setItem(R, Cols, Item);
    PreviewTable->setSpan(R, Cols, 1, 2);
  };
  for (int R = 0; R < int(Rows.size()); ++R) {
    const TCsvPreviewRow& Row = Rows[R];
    // Header rows and skipped rows are greyed and get no highlight for mapped columns.
    const bool Grey = Row.Header || !Row.Skip.empty();
    for (int C = 0; C < Cols; ++C) {
      auto* Item = new QTableWidgetItem(C < int(Row.Cells.size()) ? QString::fromStdString(Row.Cells[C]) : QString());
      if (Grey) Item->setForeground(Qt::gray);
      else if (Map.RoleOf(C) != crNone) Item->setBackground(Mapped);
      PreviewTable->setItem(R, C, Item);
    }
    // The first matching case wins. A header row shows "(skipped)" in the date result column only,
    // and a row with none of Skip, Error or Parsed leaves both result columns empty.
    if (Row.Header) {
      auto* Item = new QTableWidgetItem(QStringLiteral("(skipped)"));
      Item->setForeground(Qt::gray);
      PreviewTable->setItem(R, Cols, Item);
    } else if (!Row.Skip.empty()) {
      Spread(R, QStringLiteral("(no transaction: %1)").arg(QString::fromStdString(Row.Skip)), QColor(), true);
    } else if (!Row.Error.empty()) {
      Spread(R, QString::fromStdString(Row.Error), Bad, false);
    } else if (Row.Parsed) {
      auto* D = new QTableWidgetItem(QString::fromStdString(Row.Date));
      auto* A = new QTableWidgetItem(QString::fromStdString(Row.Amount));
      A->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      D->setBackground(Result);
      A->setBackground(Result);
      // A note on the read amount appears as the amount cell's tooltip.
      if (!Row.Note.empty()) A->setToolTip(QString::fromStdString(Row.Note));
      PreviewTable->setItem(R, Cols, D);
      PreviewTable->setItem(R, Cols + 1, A);
    }
  }
  PreviewTable->resizeColumnsToContents();
  // Columns are sized to their contents and then clamped to 60–260 pixels, so one long cell cannot
  // push the result columns out of view.
  for (int C = 0; C < Cols + 2; ++C)
    PreviewTable->setColumnWidth(C, std::clamp(PreviewTable->columnWidth(C), 60, 260));

  const std::string Problem = Map.Problem();
  const int Errors = Map.ErrorCount(), Skips = Map.SkipCount(), Parsed = Map.ParsedCount();
  QString Status;
  // Map's problem text takes precedence over the row counts.
  if (!Problem.empty()) Status = QString::fromStdString(Problem);
  else if (Parsed == 0 && !Rows.empty()) Status = QStringLiteral("None of the rows shown can be read.");
  else {
    // The error and skip sentences can both appear, joined by a space.
    if (Errors > 0) Status = QStringLiteral("%1 of the rows shown cannot be read and will be refused.").arg(Errors);
    if (Skips > 0)
      Status += (Status.isEmpty() ? QString() : QStringLiteral(" ")) +
                QStringLiteral("%1 of the rows shown are no transactions and will be skipped.").arg(Skips);
  }
  StatusLabel->setText(Status);
  // With no rows and no problem the status stays empty, yet OK is still disabled because Parsed is
  // 0.
  const bool Blocked = !Problem.empty() || Parsed == 0;
  StatusLabel->setStyleSheet(Blocked || Errors > 0 ? QStringLiteral("color: #b00000") : QString());
  // Rows that cannot be read are refused one by one in the review; a mapping that reads none
  // of the rows shown is surely wrong.
  OKBtn->setEnabled(!Blocked);
}

void TCsvMappingForm::FillProfiles(const QString& Current) {
  ProfileCombo->clear();
  for (const std::string& N : Map.ProfileNames()) ProfileCombo->addItem(QString::fromStdString(N));
  // The list is not editable, so this only selects a matching entry, if there is one.
  if (!Current.isEmpty()) ProfileCombo->setCurrentText(Current);
  const bool Any = ProfileCombo->count() > 0;
  // Load and Delete are disabled while there are no profiles.
  LoadProfileBtn->setEnabled(Any);
  DeleteProfileBtn->setEnabled(Any);
}

void TCsvMappingForm::SaveProfile() {
  bool Ok = false;
  const QString Name = QInputDialog::getText(this, QStringLiteral("Save Profile"), QStringLiteral("Profile name:"),
                                             QLineEdit::Normal, ProfileCombo->currentText(), &Ok).trimmed();
  // Cancelling, or a name that is blank once trimmed, saves nothing.
  if (!Ok || Name.isEmpty()) return;
  if (!Map.SaveProfile(Name.toStdString())) {
    QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("The profile could not be saved."));
    return;
  }
  // The list is refilled with the new name selected.
  FillProfiles(Name);
}

void TCsvMappingForm::DeleteProfile() {
  const QString Name = ProfileCombo->currentText();
  // The name is empty when the list has no profiles.
  if (Name.isEmpty()) return;
  if (QMessageBox::question(this, QStringLiteral("Confirm"), QStringLiteral("Delete the profile \"%1\"?").arg(Name)) !=
      QMessageBox::Yes)
    return;
  if (!Map.DeleteProfile(Name.toStdString()))
    QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("The profile could not be deleted."));
  // The list is refilled whether or not the delete succeeded.
  FillProfiles(QString());
}

// Runs the dialog modally and leaves the store argument at its default. The caller's Mapping is
// overwritten only on OK, and the return value tells whether it was.
bool ShowCsvMapping(QWidget* Parent, const std::string& FileBytes, const QString& FileName, TCsvMapping& Mapping) {
  TCsvMappingForm Form(FileBytes, FileName, Mapping, Parent);
  if (Form.exec() != QDialog::Accepted) return false;
  Mapping = Form.Logic().Mapping;
  return true;
}
