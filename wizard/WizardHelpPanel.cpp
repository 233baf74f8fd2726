/*
 * Provides a help panel and a pointer arrow. The panel has a title row whose numbered buttons
 * SetPage rebuilds for each wizard page. Clicking button K calls ShowHelp, which loads
 * FFolder/pgPage_K.htm into the viewer, or shows a not-found message, and then calls OnHelp.
 * TWizardPointer is a widget that mouse clicks pass through. It is placed beside a target in its
 * parent's coordinates and paints a single right-pointing arrow shape, rotated or mirrored to
 * point down or left.
 */
#include "WizardHelpPanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

TWizardHelpPanel::TWizardHelpPanel(const QString& Folder, QWidget* Parent) : QWidget(Parent), FFolder(Folder) {
  setObjectName("HelpPanel");
  auto* Lay = new QVBoxLayout(this);
  Lay->setContentsMargins(4, 4, 4, 7);
  Lay->setSpacing(3);
  auto* Title = new QLabel("Help", this);
  QFont F = Title->font();
  F.setBold(true);
  Title->setFont(F);
  FRow = new QHBoxLayout;
  FRow->setSpacing(2);
  FRow->addWidget(Title);
  FRow->addStretch(1);
  Lay->addLayout(FRow);
  Viewer = new QTextBrowser(this);
  Viewer->setObjectName("HtmlViewer");
  Viewer->setOpenLinks(false);  // the pages are plain text with no links to follow
  // Relative references inside a help page resolve against the help folder.
  Viewer->setSearchPaths({Folder});
  Lay->addWidget(Viewer, 1);
}

QString TWizardHelpPanel::FileOf(int Page, int Button) const {
  // For example, Page 3 and Button 2 give Folder + "/pg3_2.htm".
  return FFolder + QStringLiteral("/pg%1_%2.htm").arg(Page).arg(Button);
}

void TWizardHelpPanel::SetPage(int Page, int Count) {
  // The old page's buttons are deleted before the new ones are made, and FCurrent returns to 0 so
  // that Current() reports no button pressed.
  qDeleteAll(FButtons);
  FButtons.clear();
  FPage = Page;
  FCurrent = 0;
  for (int K = 1; K <= Count; ++K) {
    auto* B = new QToolButton(this);
    B->setObjectName(QStringLiteral("HelpBtn%1").arg(K));
    B->setText(QString::number(K));
    B->setCheckable(true);
    // All buttons share the panel as parent, so checking one unchecks the others.
    B->setAutoExclusive(true);
    B->setFixedSize(26, 24);
    B->setToolTip(QStringLiteral("Help %1").arg(K));
    // K is captured by value, so each button opens its own page number.
    connect(B, &QToolButton::clicked, this, [this, K] { ShowHelp(K); });
    FRow->addWidget(B);
    FButtons.append(B);
  }
}

QToolButton* TWizardHelpPanel::Button(int K) const { return K >= 1 && K <= FButtons.size() ? FButtons[K - 1] : nullptr; }

void TWizardHelpPanel::ShowHelp(int K) {
  // An out-of-range K is ignored, leaving FCurrent and the viewer unchanged; OnHelp is called only
  // for a real button.
  if (!Button(K)) return;
  FCurrent = K;
  Button(K)->setChecked(true);
  const QString File = FileOf(FPage, K);
  // The existence check lets a missing file show a message instead of a blank viewer.
  if (QFileInfo::exists(File)) {
    Viewer->setSource(QUrl::fromLocalFile(File));
  } else {
    // The path is HTML-escaped, so characters such as '<' or '&' in it show as text.
    Viewer->setHtml(QStringLiteral("<p>The help page <b>%1</b> could not be found.</p>").arg(File.toHtmlEscaped()));
  }
  if (OnHelp) OnHelp(K);
}

// --- Pointer ----------------------------------------------------------------------------------

TWizardPointer::TWizardPointer(QWidget* Parent) : QWidget(Parent) {
  setObjectName("HelpPointer");
  // Clicks go through the arrow to whatever control lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(30, 22);
  hide();
}

void TWizardPointer::PointAt(QWidget* Target, bool Above) {
  FTarget = Target;
  if (!Target || !Target->isVisible()) {
    hide();
    return;
  }
  // The target's rectangle is taken in the pointer's parent's coordinates, so Target must lie
  // inside that parent.
  const QRect R(Target->mapTo(parentWidget(), QPoint(0, 0)), Target->size());
  FDown = Above;
  if (Above) {
    resize(22, 30);
    // The arrow is centred over the target, one pixel above its top. For example, a target at x
    // 100 with width 80 has centre x 139, so the arrow's left edge is 128.
    move(R.center().x() - width() / 2, R.top() - height() - 1);
  } else {
    resize(30, 22);
    // The arrow's middle sits at the target's top plus half its height, capped at 14. For example,
    // at top 50, a 20-high target gives Y 49 and a 200-high target gives Y 53.
    const int Y = R.top() + std::min(R.height() / 2, 14) - height() / 2;
    // When the arrow would start left of the parent's edge, it moves to 3 pixels right of the
    // target and is drawn mirrored.
    FLeftward = R.left() - width() - 2 < 0;
    move(FLeftward ? R.right() + 3 : R.left() - width() - 2, Y);
  }
  raise();
  show();
  update();
}

void TWizardPointer::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.setRenderHint(QPainter::Antialiasing);
  qreal W = width(), H = height();
  // The shape is always drawn pointing right in W×H. For the downward arrow, W and H are swapped
  // and the drawing is rotated 90° about the translated origin, so the tip (W-1, H/2) lands at the
  // bottom centre.
  if (FDown) {
    P.translate(width(), 0);
    P.rotate(90);
    std::swap(W, H);
  } else if (FLeftward) {
    P.translate(width(), 0);
    P.scale(-1, 1);
  }
  QPainterPath Arrow;
  // The shaft runs from x 1 between 32% and 68% of the height; the head starts at 55% of the width
  // and ends in the tip at mid-height.
  Arrow.moveTo(1, H * 0.32);
  Arrow.lineTo(W * 0.55, H * 0.32);
  Arrow.lineTo(W * 0.55, 1);
  Arrow.lineTo(W - 1, H / 2);
  Arrow.lineTo(W * 0.55, H - 1);
  Arrow.lineTo(W * 0.55, H * 0.68);
  Arrow.lineTo(1, H * 0.68);
  Arrow.closeSubpath();
  P.setPen(QPen(QColor(120, 60, 0), 1.2));
  P.setBrush(QColor(255, 200, 0));
  P.drawPath(Arrow);
}
