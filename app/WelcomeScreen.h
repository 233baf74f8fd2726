#pragma once
// The welcome screen: the four ways into the program over a picture, with shadowed captions.
#include <QDialog>

class QCheckBox;
class QLabel;
class QToolButton;
class QPushButton;

class TWelcomeScreen : public QDialog {
  Q_OBJECT
 public:
  // Results: 10 open existing, 11 new, 12 example, 13 last used, -1 nothing.
  explicit TWelcomeScreen(QWidget* parent = nullptr);
  QCheckBox* CheckBox1 = nullptr;       // "Show welcome screen"
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* OpenLastBtn = nullptr;
  QPushButton* Button1 = nullptr;       // "&Close"
  QString LastFile;                     // the last used file when OpenLastBtn is shown
  // Where caption I (0..3, the rows of the four buttons) is drawn; a click there is a click on
  // its button, when that button is shown.
  static QRect CaptionRect(int i);

 protected:
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void Choose(int result);
  QToolButton* ButtonAt(QPoint pos) const;
  QString lastLabel_;
};

