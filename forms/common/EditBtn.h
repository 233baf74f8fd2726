#pragma once
// An edit box with a small button inside its right edge (the helper button of number, reference
// and search boxes).
#include <QLineEdit>
#include <QPixmap>

class QToolButton;

class TEditBtn : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEditBtn(QWidget* Parent = nullptr);

  QPixmap Glyph() const { return FGlyph; }
  void SetGlyph(const QPixmap& Glyph);
  // Left, right or centre; maps onto the line edit's alignment.
  void SetAlignment(Qt::Alignment Align) { setAlignment(Align | Qt::AlignVCenter); }
  bool ShowButton() const { return FShowButton; }
  void SetShowButton(bool Show);
  QToolButton* Button() const { return FButton; }

  // Why the typed text cannot be taken (a date or amount box that cannot read it), empty when it
  // can; OK and Save refuse while a box has one (InputCheck.h).
  virtual QString InputProblem() const { return QString(); }
  // The box is marked as holding text it cannot read.
  bool ShowsProblem() const { return FShowsProblem; }

 signals:
  void BtnClick(QObject* Sender);

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  // Marks the box as holding text it cannot read (a red tint and frame over whatever colours its
  // form gives it, the reason as its tip), or takes the mark away when Problem is empty.
  void ShowProblem(const QString& Problem);

 private:
  void PlaceButton();
  void ButtonClicked();

  QToolButton* FButton;
  QPixmap FGlyph;
  bool FShowButton = true;
  bool FShowsProblem = false;
  QString FNormalTip;
};
