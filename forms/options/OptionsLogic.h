#pragma once
// The rules of the Options dialog without its window: which pages the password lets the user
// see, the worksheet settings sets (apply, save as user, the hidden default save), the password
// and protections, the file comment, the general options, and what OK stores and answers.
#include <array>
#include <functional>
#include <string>

#include "OptionsFile.h"

class TOptionsManager;
class TFileManager;
class TPrompts;

// Pages of the dialog.
enum TOptionsPage { opWorksheet = 0, opPassword = 1, opFile = 2, opGeneral = 3 };
constexpr int OptionsPageCount = 4;

// Answers of the dialog: what the main window does afterwards.
enum TOptionsAnswer { oaCancelled = 0, oaRefresh = 1, oaRecalc = 2, oaSelBalance = 3 };

// The seven protections in the order of the "Password Protect" group.
enum TProtection { prOpening, prDeleting, prAdding, prEditing, prWorksheet, prReports, prPrinting };
constexpr int ProtectionCount = 7;
using TProtections = std::array<bool, ProtectionCount>;

// The "General" page, in the order of its boxes.
struct TGeneralOptions {
  bool UseOpenBalInSel = false;
  bool NewTransDate = true;      // option 0
  bool AutoBak = true;           // option 3
  bool ShowWelcome = true;       // option 2
  bool OpenToLast = true;        // option 5
  bool IncludeDisabled = true;   // option 6
  bool NewTransDisabled = true;  // option 7
  bool BalanceEndDay = true;     // option 8
  bool operator==(const TGeneralOptions&) const = default;
};

constexpr int CommentMaxLength = 255;

// What the dialog works on; tests give fakes for the callbacks.
struct TOptionsContext {
  TOptionsManager* Options = nullptr;
  TFileManager* File = nullptr;  // the open book
  TPrompts* Prompts = nullptr;   // messages and questions
  std::function<bool(int Op)> CheckPassword;
  std::function<void()> RedrawWorksheet;
  std::function<void(bool On)> SetGradients;
  // The main window's note that the worksheet uses settings saved in neither set.
  bool* UnsavedSettings = nullptr;
};

class TOptionsLogic {
 public:
  explicit TOptionsLogic(TOptionsContext Context);

  // The gate before the dialog is shown: the "Password" page needs the password whenever the
  // file has one, the "Worksheet" page the worksheet protection.
  bool MayOpen(int StartPage);
  // Reads everything the pages show.
  void Load();
  // A tab click or arrow key: the "Password" and "Worksheet" pages ask the gate while a password
  // is pending.
  bool MaySelectPage(int Page);

  // --- Worksheet page ---
  TGridSettings Grid;        // the dialog's font and outline colour
  int SetChoice = -1;        // radio group: -1 none (unsaved settings), 0 default, 1 user
  bool ApplyEnabled = false;
  bool SaveEnabled = false;
  bool WorksheetChanged = false;
  bool Gradients = false;
  void ChangeGrid(const TGridSettings& Settings);  // font or outline colour chosen
  void ColumnsEdited();                            // the column editor applied changes
  void ChooseSet(int Set);
  void SetGradientOption(bool On);                 // takes effect and is stored at once
  void Apply();                                    // "&Apply new Worksheet settings"
  void SaveAsUser();                               // "&Save Current Settings as User settings"
  void SaveDefault();                              // the hidden "SDO" button

  // --- Password page ---
  std::string PendingPassword;
  TProtections Protections{};
  bool ProtectionEnabled() const { return !PendingPassword.empty(); }
  bool ClearEnabled() const;
  std::string ChangeCaption() const;
  void NewPassword(const std::string& Password);
  void ClearPassword();  // asks first

  // --- File page ---
  std::string Comment;
  bool CommentChanged = false;
  void EditComment(const std::string& Text);

  // --- General page ---
  TGeneralOptions General;

  // OK: stores everything that changed and returns the answer (1 to 3).
  int Ok();
  bool RecalcNeeded = false;
  bool SelBalanceChanged = false;

 private:
  void ApplyWorksheet();
  bool Unsaved() const { return ctx_.UnsavedSettings && *ctx_.UnsavedSettings; }
  void SetUnsaved(bool On) {
    if (ctx_.UnsavedSettings) *ctx_.UnsavedSettings = On;
  }
  TOptionsContext ctx_;
};

extern const char* const MsgEditColumnsLowColour;
extern const char* const MsgSaveOptionsError;
extern const char* const MsgDefaultOptionsSaved;
extern const char* const MsgClearPassword;
extern const char* const MsgReadOnlyOptions;
