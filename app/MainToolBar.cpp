/*
 * Places the main window's eight tool buttons and four sunken separators at fixed pixel positions.
 * One layout is for screens 800 pixels wide or more, and a narrower one is for smaller screens.
 * The constructor makes the controls once; ApplyLayout moves, sizes and restyles them, and skips
 * the work when the chosen layout has not changed unless it is forced.
 */
#include "MainToolBar.h"

#include <QFrame>
#include <QStyle>
#include <QToolButton>

namespace {
struct TPlace {
  int left, width;
};
// Each pair is a button's left edge and width in pixels, in Captions order.
constexpr TPlace WidePlaces[8] = {{2, 152}, {161, 94}, {255, 92}, {347, 90}, {444, 98}, {542, 70}, {619, 98}, {724, 74}};
constexpr TPlace NarrowPlaces[8] = {{2, 114}, {122, 76}, {197, 76}, {272, 76}, {354, 75}, {429, 59}, {494, 74}, {574, 64}};
// The x positions of the four separators, each 2 pixels wide.
constexpr int WideBevels[4] = {156, 439, 614, 719};
constexpr int NarrowBevels[4] = {118, 350, 490, 570};

const char* const Captions[8] = {"&New Transaction", "&Accounts", "&Groups", "&Tools",
                                 "&Reports",         "&Print",    "&Options", "&Help"};
const char* const Names[8] = {"TransBtn", "ActBtn", "GrpBtn", "ToolsBtn", "GraphBtn", "PrintBtn", "OptionBtn", "HelpBtn"};
// The Help button's 40 lies in the range HelpFor passes over, so the context of its window answers
// for it.
constexpr int HelpContexts[8] = {26010, 26020, 26030, 26040, 26050, 26060, 26070, 40};
constexpr QStyle::StandardPixmap Glyphs[8] = {
    QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView,
    QStyle::SP_BrowserReload,       QStyle::SP_FileDialogContentsView, QStyle::SP_DriveFDIcon,
    QStyle::SP_FileDialogInfoView,  QStyle::SP_MessageBoxQuestion};
}  // namespace

TMainToolBar::TMainToolBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ToolBar"));
  for (int i = 0; i < 8; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(Names[i]));
    b->setText(tr(Captions[i]));
    b->setIcon(style()->standardIcon(Glyphs[i]));
    b->setAutoRaise(true);
    b->setProperty("HelpContext", HelpContexts[i]);
    buttons_[std::size_t(i)] = b;
  }
  buttons_[GrpBtn]->setToolTip(tr("Groups"));
  for (auto& bevel : bevels_) {
    bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
  }
}

void TMainToolBar::ApplyLayout(int screenWidth, bool force) {
  const bool wide = screenWidth >= 800;
  // The first call always lays out; later calls lay out again only when the screen crosses the
  // 800-pixel line or force is set.
  if (!force && laidOut_ && wide == wide_) return;
  wide_ = wide;
  laidOut_ = true;
  const TPlace* places = wide ? WidePlaces : NarrowPlaces;
  const int height = wide ? 32 : 40;
  for (int i = 0; i < 8; ++i) {
    QToolButton* b = buttons_[std::size_t(i)];
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // In the wide layout, buttons before ToolsBtn and after it get 10 points and ToolsBtn itself
    // gets 9; in the narrow layout all get 9.
    f.setPointSize(wide && i < ToolsBtn ? 10 : 9);
    if (wide && i > ToolsBtn) f.setPointSize(10);
    b->setFont(f);
    b->setToolButtonStyle(wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
    b->setIconSize(wide ? QSize(20, 20) : QSize(18, 18));
    b->setGeometry(places[i].left, 2, places[i].width, height);
  }
  const int* bevels = wide ? WideBevels : NarrowBevels;
  const int bevelHeight = wide ? 29 : 36;
  for (int i = 0; i < 4; ++i) bevels_[std::size_t(i)]->setGeometry(bevels[i], 3, 2, bevelHeight);
  // Buttons start 2 pixels down, so the bar is 36 pixels high when wide and 44 when narrow.
  setFixedHeight(height + 4);
}
