// Pictures of typed input under German regional settings, for looking at (not a test): each date
// box holding a date it cannot read, the refusal messages, the amount boxes with grouped amounts,
// the month selector and a worksheet menu. Usage: input_shots OUTDIR BOOK.qbk
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "Choice.h"
#include "DateBox.h"
#include "DateCalendar.h"
#include "EntryPoints.h"
#include "LocaleSettings.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "MonthSelector.h"
#include "MoneyFormat.h"
#include "NumberBox.h"
#include "RegionalStart.h"
#include "SelectionPanels.h"
#include "SettingsStore.h"
#include "TransactForm.h"
#include "DateRangePanel.h"
#include "ToggleSwitch.h"

namespace {
QString Out;
int Failures = 0;

void Save(QWidget* W, const QString& Name) {
  QApplication::processEvents();
  if (!W->grab().save(Out + QLatin1Char('/') + Name + QStringLiteral(".png"))) ++Failures;
}

// Types Text into a box as after a click into it, then moves the focus on, as a person leaving it.
void TypeInto(QLineEdit* Box, const QString& Text, QWidget* Next) {
  Box->setFocus(Qt::MouseFocusReason);
  Box->selectAll();
  QTest::keyClicks(Box, Text);
  if (Next) {
    Next->setFocus(Qt::TabFocusReason);
    Box->deselect();  // as leaving the box does in an active window
  }
  QApplication::processEvents();
}

// Runs Open; each modal window that comes up goes to the next handler, in order; message boxes
// beyond the handlers are answered No (or OK). The handlers close their windows. Each look is a
// timer of its own, so that a window a handler opens (a nested modal loop) is looked at too.
void WithModals(const std::function<void()>& Open, std::vector<std::function<void(QWidget*)>> Handlers) {
  struct TState {
    std::vector<QPointer<QWidget>> Seen;
    std::vector<std::function<void(QWidget*)>> Handlers;
    std::size_t Next = 0;
    bool Done = false;
    std::function<void()> Tick;
  };
  auto S = std::make_shared<TState>();
  S->Handlers = std::move(Handlers);
  S->Tick = [S] {
    if (S->Done) return;
    QTimer::singleShot(20, S->Tick);
    QWidget* W = QApplication::activeModalWidget();
    if (!W || !W->isVisible()) return;
    for (const QPointer<QWidget>& Old : S->Seen)
      if (Old == W) return;
    S->Seen.push_back(W);
    QApplication::processEvents();
    if (S->Next < S->Handlers.size()) {
      const std::function<void(QWidget*)> H = S->Handlers[S->Next++];
      H(W);
    } else if (auto* Box = qobject_cast<QMessageBox*>(W)) {
      if (QAbstractButton* No = Box->button(QMessageBox::No)) No->click();
      else Box->accept();
    }
  };
  QTimer::singleShot(20, S->Tick);
  Open();
  S->Done = true;
  if (S->Next < S->Handlers.size()) {
    ++Failures;
    qWarning("only %d of %d windows came up", int(S->Next), int(S->Handlers.size()));
  }
  S->Tick = nullptr;  // the lambda holds S: break the cycle
}

void Close(QWidget* W) {
  if (auto* D = qobject_cast<QDialog*>(W)) D->reject();
  else W->close();
}

// A message box: grabbed as Name and closed.
std::function<void(QWidget*)> Message(const QString& Name) {
  return [Name](QWidget* W) {
    Save(W, Name);
    if (auto* Box = qobject_cast<QMessageBox*>(W)) qInfo("%s: %s", qPrintable(Name), qPrintable(Box->text()));
    Close(W);
  };
}

template <class T>
T* Named(QWidget* W, const char* Name) {
  return W->findChild<T*>(QLatin1String(Name));
}

template <class T>
T* Captioned(QWidget* W, const QString& Text) {
  for (T* C : W->findChildren<T*>())
    if (C->text() == Text) return C;
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication App(argc, argv);
  if (argc < 3) return 2;
  Out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(Out);
  QTemporaryDir Tmp;
  SetSettingsStoreFile((Tmp.path() + QStringLiteral("/settings.conf")).toStdString());
  qputenv("QB_USER_DATA_DIR", (Tmp.path() + QStringLiteral("/user")).toUtf8());
  qputenv("XDG_DATA_HOME", (Tmp.path() + QStringLiteral("/xdg")).toUtf8());
  UseRegionalSettings(LocaleSettings("de_DE"));

  TMain Main;
  Main.RestorePlacement = false;
  Main.resize(960, 560);
  Main.show();
  QApplication::processEvents();
  if (!Main.OpenBookFile(QString::fromLocal8Bit(argv[2]))) return 1;

  // The date range: switched on, a date that is not one typed into "From" and Enter pressed.
  TDateRangePanel* Range = Main.Bars().Panels()->DateRange;
  QTest::mouseClick(Range->DateRangeBtn, Qt::LeftButton);
  TypeInto(Range->LoDateBtn, QStringLiteral("31.02.2024"), nullptr);
  QTest::keyClick(Range->LoDateBtn, Qt::Key_Return);
  Save(Range, QStringLiteral("range-unreadable"));
  Range->HiDateBtn->ShowCalendar();
  if (QWidget* Page = Range->HiDateBtn->Calendar()) {
    Save(Page, QStringLiteral("calendar"));
    Page->close();
  }
  QTest::mouseClick(Range->DateRangeBtn, Qt::LeftButton);

  // A new transaction: a date that is not one, a grouped amount; OK refuses.
  WithModals([&] { ShowTransactForm(&Main, 0, -1); },
             {[](QWidget* W) {
                auto* Choice = qobject_cast<TChoice*>(W);
                if (Choice) Choice->ExpenseBtn()->click();
                qobject_cast<QDialog*>(W)->accept();
              },
              [](QWidget* W) {
                auto* F = static_cast<TTransact*>(W);
                TypeInto(F->NbrBoxAmount, QStringLiteral("1.234,56"), F->EditReference);
                TypeInto(F->DateEditBtn, QStringLiteral("31.02.2024"), F->EditReference);
                Save(W, QStringLiteral("transaction-unreadable"));
                F->OKBtn->click();
                Save(W, QStringLiteral("transaction-after-refusal"));
                TypeInto(F->NbrBoxAmount, QStringLiteral("1.234,5.6"), F->EditReference);
                F->DateEditBtn->setDate(QDate(2024, 2, 29));
                Save(W, QStringLiteral("transaction-amount-unreadable"));
                F->OKBtn->click();
                F->CancelBtn->click();
              },
              Message(QStringLiteral("refusal-date")), Message(QStringLiteral("refusal-amount"))});

  // The book dialog (the wizard's books use it too): a negative opening balance and a bad date.
  WithModals([&] { ShowBooksForm(&Main, -1); },
             {[](QWidget* W) {
                if (auto* New = Captioned<QPushButton>(W, QStringLiteral("&New"))) New->click();
                Close(W);
              },
              [](QWidget* W) {
                auto* Date = W->findChild<TDateBox*>();
                auto* Balance = W->findChild<TNumberBox*>();
                if (auto* Name = W->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) Name->setText(QStringLiteral("Kasse"));
                for (QLineEdit* E : W->findChildren<QLineEdit*>())
                  if (E->text().isEmpty() && !qobject_cast<TNumberBox*>(E) && !qobject_cast<TDateBox*>(E)) E->setText(QStringLiteral("Kasse"));
                TypeInto(Balance, QStringLiteral("-12.345,60"), Date);
                TypeInto(Date, QStringLiteral("29.02.2025"), Captioned<QPushButton>(W, QStringLiteral("&OK")));
                Save(W, QStringLiteral("book-unreadable"));
                Captioned<QPushButton>(W, QStringLiteral("&OK"))->click();
                Close(W);
              },
              Message(QStringLiteral("refusal-book"))});

  // A new transfer with a date that is not one.
  WithModals([&] { ShowTransfers(&Main, nullptr); },
             {[](QWidget* W) {
                if (auto* New = Captioned<QPushButton>(W, QStringLiteral("&New"))) New->click();
                Close(W);
              },
              [](QWidget* W) {
                auto* Date = W->findChild<TDateBox*>();
                auto* Amount = W->findChild<TNumberBox*>();
                const auto Lists = W->findChildren<QListWidget*>();
                if (Lists.size() > 1) Lists[1]->setCurrentRow(0);  // "To": the first other book
                TypeInto(Amount, QStringLiteral("2.500"), Date);
                TypeInto(Date, QStringLiteral("12.13.2024"), Amount);
                Save(W, QStringLiteral("transfer-unreadable"));
                Captioned<QPushButton>(W, QStringLiteral("&OK"))->click();
                Close(W);
              },
              Message(QStringLiteral("refusal-transfer"))});

  // The reports dialog: "From" not a date; Preview refuses.
  WithModals([&] { ShowReportsDialog(&Main); },
             {[](QWidget* W) {
                auto* Lo = Named<TDateBox>(W, "LoDateBtn");
                TypeInto(Lo, QStringLiteral("1.1.2O24"), Named<QWidget>(W, "DescEdit"));
                Save(W, QStringLiteral("reports-unreadable"));
                Named<QPushButton>(W, "PreviewBtn")->click();
                Close(W);
              },
              Message(QStringLiteral("refusal-reports"))});

  // The transaction selection: an amount range the wrong way round, typed the German way.
  WithModals([&] { ShowTransactionSelection(&Main, false); },
             {[](QWidget* W) {
                if (auto* Tabs = W->findChild<QTabWidget*>()) Tabs->setCurrentIndex(1);
                if (auto* Op = Named<QComboBox>(W, "AmountCombo")) Op->setCurrentIndex(4);
                auto* Low = Named<TNumberBox>(W, "AmountEdit1");
                auto* High = Named<TNumberBox>(W, "AmountEdit2");
                TypeInto(Low, QStringLiteral("1.100"), High);
                TypeInto(High, QStringLiteral("1.000"), Low);
                Save(W, QStringLiteral("selection-range"));
                Named<QPushButton>(W, "FindBtn")->click();
                Close(W);
              },
              Message(QStringLiteral("refusal-selection"))});

  // The month selector and a worksheet menu with zero in the regional money format.
  WithModals([&] {
    TDateTime From = 0, To = 0;
    ShowMonthSelector(Main.Lists().Trans, Main.mapToGlobal(QPoint(40, 40)), From, To, &Main);
  }, {[](QWidget* W) {
        Save(W, QStringLiteral("month-selector"));
        Close(W);
      }});
  Main.SelectView(3);
  QMenu* Menu = Main.PreparePopup(-1);
  Menu->popup(Main.mapToGlobal(QPoint(100, 100)));
  QApplication::processEvents();
  Save(Menu, QStringLiteral("groups-menu"));
  Menu->close();
  return Failures == 0 ? 0 : 1;
}
