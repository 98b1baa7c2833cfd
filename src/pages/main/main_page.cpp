#include "pages/main/main_page.h"

#include "common/theme_colors.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/index_bar.h"
#include "pages/main/navigation_rail.h"
#include "pages/main/page_scroll_area.h"
#include "pages/main/rebuild_groups.h"
#include "pages/main/stock_search.h"
#include "pages/main/window_buttons.h"
#include "pages/main/window_edge_grips.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_page.h"
#include "pages/message/message_page.h"
#include "pages/mine/pc/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/pc/trade_page.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/seams/clock.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/style/thin_scroll_bars.h"
#include "widgets/window/qd_window_title_bar_box.h"
#include "widgets/window/window_frame_part.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A 1-px divider in the theme's line colour, read when it paints.
class ThemeLine final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ThemeColors::current().canvas); }
};

}  // namespace

MainPage::MainPage(QWidget* parent, MainLogic* logic, PageMaker pages) : QWidget(parent), pageMaker_(std::move(pages)) {
  setObjectName(QStringLiteral("MainPage"));
  MainLogic* created = logic ? logic : new MainLogic();
  state_ = created->state();
  // Connected before the controller starts and connects its announcement of
  // the change: a page built because it comes to show is there, its
  // controller listening, when the change is announced.
  connect(state_->pageController.get(), &PageController::pageChanged, this, [this](int index) {
    if (!pages_) return;
    pageShown(index);
    pages_->setCurrentIndex(index);
  });
  ControllerRegistry::put<MainLogic>(created);
  logic_ = ControllerRegistry::find<MainLogic>();
  SplashState* splash = logic_->splashState();
  search_ = new StockSearch(splash ? &splash->stockListMaps : nullptr, {}, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  titleBar_ = new WindowButtons(logic_, search_, this);
  column->addWidget(new QDWindowTitleBarBox(titleBar_, this));
  column->addWidget(line(Qt::Horizontal));
  auto* middle = new QHBoxLayout();
  middle->setSpacing(0);
  rail_ = new NavigationRail(this);
  middle->addWidget(rail_);
  middle->addWidget(line(Qt::Vertical));
  // Beside the rail and between the title bar and the index bar, a page
  // keeps the size it has in the smallest window the pages are laid out for
  // and scrolls in a smaller one (the window may be made as small as
  // 620 x 420), as it does where it needs more room than the window has:
  // every control stays within reach. The frame around it (the title bar, the
  // rail, the bottom bar) stays in place, so that another page is always a
  // click away. Its width leaves room for the bar that scrolls it down: a page
  // taller than that window does not also scroll sideways by the bar. Each
  // page scrolls on its own, and so takes only its own room and keeps its
  // own place. The message centre is a list that scrolls its rows itself and
  // is laid out at any width the window allows: it fills the room it has.
  const QSize laidOut = kSmallestLaidOut.shrunkBy(
      QMargins(kLine, QDWindowTitleBarBox::kHeight + kLine, ThinScrollBars::kWidth, kLine + kBottomBarHeight));
  pages_ = new QStackedWidget(this);
  // Every page is built once and kept while others show. Built all at once
  // they held the interface thread for tens of ms as the window opened, and
  // so did the window's frame, its first paint and the page shown in one
  // turn: the window opens with its frame, and the pages come one a frame
  // (the window paints and takes input between), the page shown first, or
  // at once when one is asked for first.
  // They are built under the route this page was built for, so that the
  // route's end closes their controllers.
  owner_ = ControllerRegistry::owner();
  for (int i = 0; i < kPageCount; ++i) {
    scrolls_[size_t(i)] = new PageScrollArea(i == MainState::kMessage ? QSize() : laidOut, rail_, pages_);
    scrolls_[size_t(i)]->setPage(new QWidget());
    pages_->addWidget(scrolls_[size_t(i)]);
  }
  pages_->setCurrentIndex(state_->pageController->page());
  middle->addWidget(pages_, 1);
  column->addLayout(middle, 1);
  column->addWidget(line(Qt::Horizontal));

  bottomBar_ = new QWidget(this);
  bottomBar_->setObjectName(QStringLiteral("bottomBar"));
  WindowFramePart::mark(bottomBar_);
  bottomBar_->setFixedHeight(kBottomBarHeight);
  auto* bottom = new QHBoxLayout(bottomBar_);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(0);
  indexBar_ = new IndexBar(bottomBar_);
  bottom->addWidget(indexBar_, 1);
  column->addWidget(bottomBar_);
  rebuildButtons();

  connect(rail_, &NavigationRail::itemChosen, logic_, [this](int i) { logic_->switchTap(i); });
  connect(rail_, &NavigationRail::settingChosen, logic_, [this] { logic_->setting(); });
  connect(indexBar_, &IndexBar::entryTapped, logic_, [this](const StockRef& s) { logic_->onStockDoubleClick(s); });
  connect(titleBar_->searchField(), &StockSearchField::stockChosen, this, [](const StockRef& stock) {
    if (MarketLogic* market = ControllerRegistry::find<MarketLogic>()) market->onStockDoubleClick(stock);
  });
  // However a page comes to show, it is there.
  connect(pages_, &QStackedWidget::currentChanged, this, [this](int index) { pageShown(index); });
  buildNextPageLater();

  indexFrames_ = new FrameCoalescer(
      logic_, QString(),
      [this] {
        indexBar_->setEntries(state_->indexBarList);
        rail_->setItems(state_->itemList, state_->railItem());
      },
      this);
  new FrameCoalescer(
      logic_, RebuildGroup::kMessageButton, [this] { titleBar_->refreshMessageButton(); }, this);
  new FrameCoalescer(
      logic_, RebuildGroup::kNetwork, [this] { rebuildNetwork(); }, this);
  // After a theme or language switch the views built with the old look take
  // the new one, once the controller has rebuilt its buttons for it (queued
  // behind the controller's own handling of the switch).
  DisplayChanges::onThemeOrLanguage(this, [this] { restyleSoon(); });
  indexBar_->setEntries(state_->indexBarList);
  rail_->setItems(state_->itemList, state_->railItem());
  // The window has no frame of its own: its edges resize it.
  new WindowEdgeGrips(this);
}

void MainPage::pageShown(int index) {
  // The watchlist's list, loaded once one of them shows, chooses the stock
  // the stock detail and the trade page show: the three come together, so
  // that no reply finds one of them missing.
  if (index == MainState::kOptional || index == MainState::kStock || index == MainState::kTrade)
    for (const int together : {MainState::kOptional, MainState::kStock, MainState::kTrade}) page(together);
  page(index);
}

QWidget* MainPage::page(int index) {
  if (index < 0 || index >= kPageCount) return nullptr;
  // The stock detail and the trade page take the watchlist's controller as
  // they are built.
  if (index == MainState::kStock || index == MainState::kTrade) page(MainState::kOptional);
  PageScrollArea* scroll = scrolls_[size_t(index)];
  if (!built_[size_t(index)]) {
    built_[size_t(index)] = true;
    const ControllerRegistry::OwnerScope scope(owner_);
    scroll->setPage(makePage(index, scroll->widget()));
  }
  return scroll->page();
}

QWidget* MainPage::pageAsBuilt(int index) const {
  return index >= 0 && index < kPageCount ? scrolls_[size_t(index)]->page() : nullptr;
}

QScrollArea* MainPage::bodyScroll() const { return scrolls_[size_t(pages_->currentIndex())]; }

QWidget* MainPage::makePage(int index, QWidget* parent) {
  if (pageMaker_)
    if (QWidget* made = pageMaker_(index, parent)) return made;
  switch (index) {
    case MainState::kMarket: return new MarketPage(parent);
    case MainState::kOptional: return new OptionalPage(parent);
    case MainState::kStock: return new StockPage(parent);
    case MainState::kTrade: return new TradePage(parent);
    case MainState::kMine: return new MinePage(parent);
    default: return new MessagePage(parent);
  }
}

void MainPage::buildNextPageLater() {
  if (buildPending_) return;
  buildPending_ = true;
  // A frame apart: the window paints (and takes input) between two steps.
  Seams::clock().singleShot(this, FrameCoalescer::kFrameMs, [this] {
    buildPending_ = false;
    // A route that has left (hidden, its controllers closed) or lies
    // under another builds nothing more; showing it again goes on.
    if (isHidden()) return;
    // One page a step, the one shown first. None of the watchlist's group
    // is shown while they come this way, so none asks for the list between
    // them.
    const int shown = pages_->currentIndex();
    if (!built_[size_t(shown)]) {
      pageShown(shown);
      buildNextPageLater();
      return;
    }
    static constexpr std::array<int, kPageCount> kOrder = {MainState::kMarket, MainState::kOptional,
                                                           MainState::kStock,  MainState::kTrade,
                                                           MainState::kMine,   MainState::kMessage};
    for (const int index : kOrder) {
      if (built_[size_t(index)]) continue;
      page(index);
      buildNextPageLater();
      return;
    }
  });
}

MainPage::~MainPage() {
  if (focusFilterInstalled_) qApp->removeEventFilter(this);
}

void MainPage::restyleSoon() {
  if (restylePending_) return;
  restylePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        restylePending_ = false;
        restyle();
      },
      Qt::QueuedConnection);
}

void MainPage::restyle() {
  titleBar_->restyle();
  for (PageScrollArea* scroll : scrolls_) ThinScrollBars::apply(scroll);
  rebuildButtons();
  update();
}

QWidget* MainPage::line(Qt::Orientation orientation) {
  auto* l = new ThemeLine(this);
  if (orientation == Qt::Horizontal)
    l->setFixedHeight(kLine);
  else
    l->setFixedWidth(kLine);
  return l;
}

// Made once; later calls (theme, language, network) set their looks in place.
void MainPage::rebuildButtons() {
  if (order_) {
    order_->setLook(state_->orderBtn.image, state_->orderBtn.title, ThemeColors::current().textPrimary);
    rebuildNetwork();
    return;
  }
  auto* bottom = static_cast<QHBoxLayout*>(bottomBar_->layout());
  const auto options = [](const BtnInfo& info, std::function<void()> onTap) {
    QDClickImageAndTitleOptions o;
    o.image = info.image;
    o.title = info.title;
    o.minSize = QSize(kOrderMinWidth, kBottomBarHeight);
    o.gap = kButtonGap;
    o.fontSize = kButtonTitlePx;
    o.titleColor = ThemeColors::current().textPrimary;
    o.onTap = std::move(onTap);
    return o;
  };
  bottom->addWidget(line(Qt::Vertical));
  order_ = new QDClickImageAndTitleBtn(options(state_->orderBtn, [this] { logic_->order(); }), bottomBar_);
  order_->setObjectName(QStringLiteral("orderButton"));
  bottom->addWidget(order_);
  bottom->addWidget(line(Qt::Vertical));
  network_ = new QDClickImageAndTitleBtn(options(state_->networkStatusBtn, {}), bottomBar_);
  network_->setObjectName(QStringLiteral("networkIndicator"));
  bottom->addWidget(network_);
}

void MainPage::rebuildNetwork() {
  const BtnInfo& status = state_->networkStatusBtn;
  network_->setLook(status.image, status.title, ThemeColors::current().textPrimary);
}

void MainPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  buildNextPageLater();
  // Taps reach the controls under them; the filter only watches them go by.
  if (!focusFilterInstalled_) {
    qApp->installEventFilter(this);
    focusFilterInstalled_ = true;
  }
}

bool MainPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() == window()) {
    // A tap keeps the search focus only on the field's band of the title bar.
    const QPointF p = window()->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition());
    const int w = window()->width();
    const bool inBand = p.x() >= w - WindowButtons::kSearchLeftFromEdge &&
                        p.x() <= w - WindowButtons::kSearchRightFromEdge && p.y() <= kFocusBandBottom;
    if (!inBand) state_->searchFocusNode->unfocus();
  }
  return false;
}
