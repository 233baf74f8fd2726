#pragma once
// Messages in a message box over a window: what a dialog says when it refuses, where no
// messenger of the program's was handed to it.
#include "Messenger.h"

class QWidget;

class TBoxMessenger : public TMessenger {
 public:
  explicit TBoxMessenger(QWidget* Parent) : parent_(Parent) {}
  void ShowMessage(TMsgKind Kind, const std::string& Text) override;

 private:
  QWidget* parent_;
};
