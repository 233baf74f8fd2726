#pragma once
// The wizard's help: a panel of numbered buttons over an HTML viewer that shows the page's help
// files (pgN_K.htm), and the pointer that shows which control the help text talks about.
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QTextBrowser;
class QToolButton;

class TWizardHelpPanel : public QWidget {
  Q_OBJECT
 public:
  TWizardHelpPanel(const QString& Folder, QWidget* Parent = nullptr);
  // Buttons 1..Count for a page; none pressed until ShowHelp.
  void SetPage(int Page, int Count);
  // Presses button K and shows pgN_K.htm.
  void ShowHelp(int Button);
  int Page() const { return FPage; }
  int Current() const { return FCurrent; }
  QToolButton* Button(int K) const;  // 1-based; nullptr outside the page's buttons
  QString FileOf(int Page, int Button) const;

  QTextBrowser* Viewer;
  std::function<void(int Button)> OnHelp;  // after a page was shown

 private:
  QString FFolder;
  QHBoxLayout* FRow;
  QList<QToolButton*> FButtons;
  int FPage = 0, FCurrent = 0;
};

// An arrow beside a control, pointing at it.
class TWizardPointer : public QWidget {
 public:
  explicit TWizardPointer(QWidget* Parent);
  // Places the arrow left of Target pointing right (right of it pointing left when there is no
  // room), or above it pointing down; near the top of a tall target, so that the target's own
  // middle stays clear. Hides it for nullptr or a hidden target.
  void PointAt(QWidget* Target, bool Above = false);
  QWidget* Target() const { return FTarget; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QWidget* FTarget = nullptr;
  bool FLeftward = false, FDown = false;
};
