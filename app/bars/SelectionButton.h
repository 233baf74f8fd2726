#pragma once
// A selection button: inactive it starts a new selection; active (blue with white text) it drops
// its pop-up.
#include <QPushButton>

class QMenu;

class TSelectionButton : public QPushButton {
  Q_OBJECT
 public:
  TSelectionButton(const QString& caption, const QString& hint, QWidget* parent = nullptr);

  void SetActive(bool active, QMenu* popup);
  bool Active() const { return active_; }
  QMenu* Popup() const { return popup_; }
  // The width that shows the whole caption in the present look (the active one keeps room for its
  // arrow).
  int NeededWidth() const;

 signals:
  void NewRequested();  // clicked while inactive
  void LookChanged();   // active or inactive now: the room the caption needs changed

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool active_ = false;
  QMenu* popup_ = nullptr;
};
