#pragma once
// The picture beside the account fields of the transaction form: the kind's image (0 income,
// 1 expense), or a plain button-face square while the book has no transactions to show.
#include <QWidget>

class TAccountImage : public QWidget {
  Q_OBJECT
 public:
  enum TLook { alIncome = 0, alExpense = 1, alBlank = 2 };
  explicit TAccountImage(QWidget* parent = nullptr);
  TLook Look() const { return look_; }
  void SetLook(TLook look);
  QSize sizeHint() const override { return {22, 22}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TLook look_ = alBlank;
};

// Draws the thin etched lines that join each main account field to the sub account field below
// it, on the widget that holds them (installed as an event filter on that widget).
class TAccountConnectors : public QObject {
 public:
  TAccountConnectors(QWidget* host, QList<QPair<QWidget*, QWidget*>> pairs);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* host_;
  QList<QPair<QWidget*, QWidget*>> pairs_;
};
