/*
 * The Options dialog's rules without its window: Load fills pending fields for the worksheet
 * appearance, password, protections, comment and general options, the dialog's controls change
 * them, and Ok writes them out. SetChoice is -1 for settings in force that belong to no saved set,
 * otherwise the chosen set's index; ApplyEnabled and SaveEnabled follow it. Apply and SaveAsUser
 * push the pending grid through the options manager. Ok writes file settings only when they differ
 * and the comment only when it was edited, then returns which refresh the caller needs. Load must
 * run before the other calls read the pending fields.
 */
#include "OptionsLogic.h"

#include "FileManager.h"
#include "OptionsManager.h"
#include "PasswordRules.h"
#include "Prompts.h"
#include "TransList.h"

const char* const MsgEditColumnsLowColour =
    "This option is only available when your display is set for 256 or more colours.  To change the number of "
    "display colours use the 'Display Properties' in the Windows Control Panel.";
const char* const MsgSaveOptionsError =
    "Unable to save options due to an error in the worksheet option file.  Make sure your hard drive is free of "
    "errors.  You may need to re-install Quimbel Books to correct this error.";
const char* const MsgDefaultOptionsSaved = "Deault Options saved.";
const char* const MsgClearPassword = "Clear the current password?";
const char* const MsgReadOnlyOptions =
    "Some of the options for this file have been changed.  Because this file is in read only mode they have not "
    "been saved.  To save, you must save this file using the Save As command from the File menu.";

namespace {
TProtections ProtectionsOf(const TFileSettings& s) {
  // The brace order must follow the pr* indices that CopyProtections reads, so a round trip keeps
  // each flag in place.
  return {s.ProtectOpening, s.ProtectDeleting, s.ProtectAdding, s.ProtectEditing,
          s.ProtectWorksheet, s.ProtectReports, s.ProtectPrinting};
}

void CopyProtections(const TProtections& p, TFileSettings& s) {
  s.ProtectOpening = p[prOpening];
  s.ProtectDeleting = p[prDeleting];
  s.ProtectAdding = p[prAdding];
  s.ProtectEditing = p[prEditing];
  s.ProtectWorksheet = p[prWorksheet];
  s.ProtectReports = p[prReports];
  s.ProtectPrinting = p[prPrinting];
}

// The comment memo keeps at most 255 characters (not bytes).
std::string CutComment(const std::string& text) {
  std::size_t chars = 0, i = 0;
  for (; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) are never counted, so the cut always falls at the start of a
    // character. With a limit of 255 and a text of 300 two-byte characters, i stops at byte 510.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == CommentMaxLength) break;
    ++chars;
  }
  return text.substr(0, i);
}
}  // namespace

TOptionsLogic::TOptionsLogic(TOptionsContext Context) : ctx_(std::move(Context)) {}

bool TOptionsLogic::MayOpen(int StartPage) {
  // Only the Password and Worksheet pages need CheckPassword, each with its own argument; every
  // other page opens.
  if (StartPage == opPassword) return ctx_.CheckPassword(6);
  if (StartPage == opWorksheet) return ctx_.CheckPassword(3);
  return true;
}

void TOptionsLogic::Load() {
  TOptionsManager& o = *ctx_.Options;
  // Without a grid, a default-constructed TGridSettings is shown.
  Grid = o.Grid ? o.Grid->Appearance() : TGridSettings{};
  ApplyEnabled = false;
  SetChoice = Unsaved() ? -1 : o.CurrentSet;
  SaveEnabled = Unsaved();
  WorksheetChanged = false;
  Gradients = o.GetOption(optGradients);
  // Without a file, the password, protections and comment keep whatever they held before.
  if (ctx_.File) {
    PendingPassword = ctx_.File->Settings.Password;
    Protections = ProtectionsOf(ctx_.File->Settings);
    Comment = ctx_.File->ReadComment();
  }
  CommentChanged = false;
  General.UseOpenBalInSel = UseOpenBalInSel;
  General.NewTransDate = o.GetOption(optNewTransDate);
  General.OpenToLast = o.GetOption(optOpenToLast);
  General.AutoBak = o.GetOption(optAutoBak);
  General.ShowWelcome = o.GetOption(optShowWelcome);
  General.IncludeDisabled = IncludeDisabledInCalc;
  General.NewTransDisabled = NewTransDisabled;
  General.BalanceEndDay = BalanceEndDay;
  RecalcNeeded = SelBalanceChanged = false;
}

bool TOptionsLogic::MaySelectPage(int Page) {
  // The check uses the pending password, so a password cleared in this session no longer asks.
  // Indices outside the pages are refused.
  if (Page == opPassword) return PendingPassword.empty() || ctx_.CheckPassword(6);
  if (Page == opWorksheet) return PendingPassword.empty() || ctx_.CheckPassword(3);
  return Page >= 0 && Page < OptionsPageCount;
}

void TOptionsLogic::ChangeGrid(const TGridSettings& Settings) {
  Grid = Settings;
  SetChoice = -1;
  SaveEnabled = true;
  ApplyEnabled = true;
  WorksheetChanged = true;
}

// The editor has put its columns into the worksheets already; they are now saved in no set.
void TOptionsLogic::ColumnsEdited() {
  SetChoice = -1;
  SaveEnabled = true;
  WorksheetChanged = true;
}

void TOptionsLogic::ChooseSet(int Set) {
  SetChoice = Set;
  // ApplyEnabled is only ever raised here, so choosing the set in force again after another one
  // keeps Apply enabled.
  if (Unsaved() || Set != ctx_.Options->CurrentSet) ApplyEnabled = true;
  WorksheetChanged = true;
}

void TOptionsLogic::SetGradientOption(bool On) {
  Gradients = On;
  ctx_.Options->SetOption(optGradients, On);
  if (ctx_.SetGradients) ctx_.SetGradients(On);
}

void TOptionsLogic::ApplyWorksheet() {
  TOptionsManager& o = *ctx_.Options;
  // With no set chosen, the pending grid goes straight into the worksheet, which is redrawn only
  // if something changed. Otherwise the set is loaded, the worksheet is always redrawn, and Grid
  // is re-read from it.
  if (SetChoice < 0) {
    if (o.Grid) o.Grid->SetAppearance(Grid);
    if (WorksheetChanged && ctx_.RedrawWorksheet) ctx_.RedrawWorksheet();
    return;
  }
  o.SelectSet(SetChoice);
  if (ctx_.RedrawWorksheet) ctx_.RedrawWorksheet();
  if (o.Grid) Grid = o.Grid->Appearance();
}

void TOptionsLogic::Apply() {
  ApplyWorksheet();
  ApplyEnabled = false;
  ctx_.Options->StoreCurrentSet();
  // Records whether what is now in force belongs to no saved set.
  SetUnsaved(SetChoice < 0);
}

void TOptionsLogic::SaveAsUser() {
  TOptionsManager& o = *ctx_.Options;
  // On an options-file error nothing is saved and the state is unchanged.
  if (o.OptionsError) {
    ctx_.Prompts->ShowMessage(TMsgKind::Error, MsgSaveOptionsError);
    return;
  }
  // What is in force (with the dialog's font and colour) becomes the user set; loading the
  // set first would throw those settings away.
  o.CurrentSet = 1;
  SetChoice = -1;
  ApplyWorksheet();
  o.SaveSet(1);
  SetChoice = 1;
  SaveEnabled = false;
  ApplyEnabled = false;
  SetUnsaved(false);
}

void TOptionsLogic::SaveDefault() {
  TOptionsManager& o = *ctx_.Options;
  o.SaveSet(0);
  ctx_.Prompts->ShowPlain(MsgDefaultOptionsSaved);
  // Grid is re-read so the dialog shows the appearance now in force.
  if (o.Grid) Grid = o.Grid->Appearance();
}

bool TOptionsLogic::ClearEnabled() const {
  // Clearing is allowed only with a password and no protection ticked.
  if (PendingPassword.empty()) return false;
  for (bool p : Protections)
    if (p) return false;
  return true;
}

std::string TOptionsLogic::ChangeCaption() const {
  return PendingPassword.empty() ? "Create a new Password" : "Change Password";
}

void TOptionsLogic::NewPassword(const std::string& Password) { PendingPassword = CutPassword(Password); }

void TOptionsLogic::ClearPassword() {
  if (!ClearEnabled()) return;
  // Only a Yes answer clears the password.
  if (ctx_.Prompts->Ask(TMsgKind::Warning, MsgClearPassword, mbYes | mbNo) == mbYes) PendingPassword.clear();
}

void TOptionsLogic::EditComment(const std::string& Text) {
  Comment = CutComment(Text);
  CommentChanged = true;
}

int TOptionsLogic::Ok() {
  TOptionsManager& o = *ctx_.Options;
  // Applied before the set in force is stored, so the registry names the set now loaded.
  if (ApplyEnabled) Apply();
  o.StoreCurrentSet();

  bool fileChanged = false;
  if (TFileManager* f = ctx_.File; f && f->FileOpen) {
    TFileSettings s = f->Settings;
    // The whole settings record is compared, so the file is written only when the password or a
    // protection actually differs.
    s.Password = CutPassword(PendingPassword);
    CopyProtections(Protections, s);
    if (!(s == f->Settings)) {
      f->Settings = s;
      f->WriteSettings();
      fileChanged = true;
    }
    if (CommentChanged) {
      f->WriteComment(Comment);
      fileChanged = true;
    }
    // The read-only notice is shown once, after both writes.
    if (fileChanged && f->ReadOnly) ctx_.Prompts->ShowMessage(TMsgKind::Information, MsgReadOnlyOptions);
  }

  if (General.UseOpenBalInSel != UseOpenBalInSel) {
    UseOpenBalInSel = General.UseOpenBalInSel;
    // Both flags are raised, so oaSelBalance takes priority over oaRecalc in the return below.
    RecalcNeeded = SelBalanceChanged = true;
  }
  if (General.NewTransDate != o.GetOption(optNewTransDate)) o.SetOption(optNewTransDate, General.NewTransDate);
  // These three are written every time, changed or not.
  o.SetOption(optOpenToLast, General.OpenToLast);
  o.SetOption(optAutoBak, General.AutoBak);
  o.SetOption(optShowWelcome, General.ShowWelcome);
  if (ctx_.File) ctx_.File->AutoBackup = General.AutoBak;
  if (General.IncludeDisabled != o.GetOption(optIncludeDisabledInCalc)) {
    o.SetOption(optIncludeDisabledInCalc, General.IncludeDisabled);
    IncludeDisabledInCalc = General.IncludeDisabled;
    RecalcNeeded = true;
  }
  if (General.NewTransDisabled != o.GetOption(optNewTransDisabled)) {
    o.SetOption(optNewTransDisabled, General.NewTransDisabled);
    NewTransDisabled = o.GetOption(optNewTransDisabled);
  }
  if (General.BalanceEndDay != o.GetOption(optBalanceEndDay)) {
    o.SetOption(optBalanceEndDay, General.BalanceEndDay);
    BalanceEndDay = o.GetOption(optBalanceEndDay);
    RecalcNeeded = true;
  }
  if (SelBalanceChanged) return oaSelBalance;
  return RecalcNeeded ? oaRecalc : oaRefresh;
}
