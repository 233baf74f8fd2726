#pragma once
// What the transaction selection dialog's controls hold, without the widgets: the page, the
// quick switches, the detailed choices and the box contents; the enabling of its OK and Reset,
// the validation in the dialog's order and the criteria the controls give.
#include <string>

#include "TransFind.h"

// The boxes, in the order they are validated on each page.
enum TFindBox {
  fbNone = 0,
  fbQuickNumber, fbQuickRef, fbQuickAmount,
  fbNumber1, fbNumber2, fbRef1, fbRef2, fbAmount1, fbAmount2
};

struct TFindProblem {
  TFindBox Box = fbNone;
  std::string Message;  // empty when everything is valid
};

struct TTransFindState {
  bool DetailedPage = false;
  bool NumOn = false, RefOn = false, AmountOn = false;  // quick switches with a box
  // Box contents and the detailed choices; the quick "Only" switches are
  // Values.QuickDisabledOnly and Values.QuickTransfersOnly.
  TTransFindCriteria Values;

  // Every control at its default (also what "&Reset" restores); the page stays.
  void SetDefaults();
  // Opening: quick starts on the quick page with nothing on; otherwise the remembered criteria.
  void Open(bool Quick, const TTransFindCriteria& Remembered);
  // The two "Only" switches exclude each other.
  void SetDisabledOnly(bool On);
  void SetTransfersOnly(bool On);
  // "&OK" and "&Reset" are enabled exactly when this is true.
  bool AnyCriterion() const;
  // First invalid box of the page shown.
  TFindProblem Validate() const;
  // The criteria the controls give (what OK applies and a re-application uses).
  TTransFindCriteria Criteria() const;
};
