#pragma once
// "Options": the worksheet appearance, the file password and its protections, the file comment
// and the general options, on four pages.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "OptionsLogic.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TOptions : public QDialog {
  Q_OBJECT
 public:
  TOptions(TOptionsContext Context, int StartPage, QWidget* parent = nullptr);

  TOptionsLogic Logic;
  int StartPage = 0;
  TColourMode Mode = cmHighColour;

  QTabWidget* PageControl1 = nullptr;
  // "Worksheet"
  QLineEdit* FontText = nullptr;
  QPushButton* ChangeFontBtn = nullptr;
  QPushButton* OutlineColourBtn = nullptr;
  QPushButton* EditColumnsBtn = nullptr;
  QCheckBox* GradientBox = nullptr;
  QGroupBox* SettingsGroup = nullptr;
  QRadioButton* DefaultRadio = nullptr;
  QRadioButton* UserRadio = nullptr;
  QPushButton* SaveUserBtn = nullptr;
  QPushButton* ApplyBtn = nullptr;
  QPushButton* SDOBtn = nullptr;  // hidden; shown while Ctrl and "=" are held
  // "Password"
  QPushButton* ChangePasswordBtn = nullptr;
  QPushButton* ClearPasswordBtn = nullptr;
  QGroupBox* ProtectGroup = nullptr;
  std::array<QCheckBox*, ProtectionCount> ProtectBoxes{};
  // "File"
  QPlainTextEdit* CommentMemo = nullptr;
  // "General", in the order of TGeneralOptions
  std::array<QCheckBox*, 8> GeneralBoxes{};
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  // Replaceable for tests: the font and colour dialogs, the column editor (true when it applied
  // changes), the "New Password" dialog and the help pages.
  std::function<bool(TGridSettings& Grid)> ChooseFont;
  std::function<bool(TColor& Colour)> ChooseColour;
  std::function<bool(QFont Font)> EditColumns;
  std::function<bool(std::string& Password)> AskNewPassword;
  std::function<void(int Context)> ShowHelp;

  int Answer() const { return answer_; }
  // The font the dialog would give the worksheet.
  QFont PendingFont() const;

 protected:
  void showEvent(QShowEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;

 private:
  QWidget* BuildWorksheetPage();
  QWidget* BuildPasswordPage();
  QWidget* BuildFilePage();
  QWidget* BuildGeneralPage();
  void ShowWorksheet();
  void ShowPassword();
  void PageChanging(int page);
  void EditColumnsClick();
  void OKClick();
  TOptionsContext ctx_;
  int answer_ = oaCancelled;
  int page_ = 0;
  bool turning_ = false;
  bool filling_ = false;
};

// Help contexts of the pages (the Password page's explains what the password does and does not).
constexpr int OptionsHelpContext[OptionsPageCount] = {3000, 3010, 3020, 3030};

// Opens the dialog at StartPage after the gate; 0 cancelled or refused, 1 OK, 2 OK with a
// recalculation, 3 "Use opening balances in Selections" changed. Setup may replace the dialog's
// hooks before it is shown.
int ShowOptions(TOptionsContext Context, int StartPage, QWidget* parent,
                const std::function<void(TOptions&)>& Setup = {});
