#include "pages/main/main_page.h"

#include "common/theme_colors.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/index_bar.h"
#include "pages/main/navigation_rail.h"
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
#include "widgets/controls/shown_page_stack.h"
#include "widgets/style/thin_scroll_bars.h"
#include "widgets/window/qd_window_title_bar_box.h"
#include "widgets/window/window_frame_part.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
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

// At least `smallest` less the width of what stands `beside` it (whose width
// follows the language), and as large as its pages need.
class MainBody final : public QWidget {
 public:
  MainBody(QSize smallest, const QWidget* beside) : smallest_(smallest), beside_(beside) {}
  QSize minimumSizeHint() const override {
    return QWidget::minimumSizeHint().expandedTo(smallest_ - QSize(beside_->minimumWidth(), 0));
  }

 private:
  QSize smallest_;
  const QWidget* beside_;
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
  // Beside the rail and between the title bar and the index bar, the page's
  // body keeps the size it has in the smallest window its pages are laid out
  // for and scrolls in a smaller one (the window may be made as small as
  // 620 x 420), as it does where a page needs more room than the window has:
  // every control stays within reach. The frame around it (the title bar, the
  // rail, the bottom bar) stays in place, so that another page is always a
  // click away. Its width leaves room for the bar that scrolls it down: a page
  // taller than that window does not also scroll sideways by the bar.
  auto* body = new MainBody(kSmallestLaidOut.shrunkBy(QMargins(kLine, QDWindowTitleBarBox::kHeight + kLine,
                                                               ThinScrollBars::kWidth, kLine + kBottomBarHeight)),
                            rail_);
  body->setObjectName(QStringLiteral("mainBody"));
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  // The body takes the room of the page shown: a page that fits the window
  // is not scrolled because another one needs more.
  pages_ = new ShownPageStack(this);
  // Every page is built once and kept while others show. Built all at once
  // they held the interface thread for tens of ms as the window opened, and
  // so did the window's frame, its first paint and the page shown in one
  // turn: the window opens with its frame, and the pages come one a frame
  // (the window paints and takes input between), the page shown first, or
  // at once when one is asked for first.
  // They are built under the route this page was built for, so that the
  // route's end closes their controllers.
  owner_ = ControllerRegistry::owner();
  for (int i = 0; i < kPageCount; ++i) pages_->addWidget(new QWidget(pages_));
  pages_->setCurrentIndex(state_->pageController->page());
  bodyColumn->addWidget(pages_, 1);
  bodyScroll_ = scrolling(body);
  middle->addWidget(bodyScroll_, 1);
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
  // However a page comes to show, it is there, at its start.
  connect(pages_, &QStackedWidget::currentChanged, this, [this](int index) {
    if (replacing_) return;
    pageShown(index);
    openAtStart();
  });
  buildNextPageLater();

  indexFrames_ = new FrameCoalescer(
      logic_, QString(),
      [this] {
        indexBar_->setEntries(state_->indexBarList);
        rail_->setItems(state_->itemList, state_->selectedIndex);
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
  rail_->setItems(state_->itemList, state_->selectedIndex);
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

void MainPage::openAtStart() {
  // In a window smaller than the pages the body scrolls, and it is one for
  // every page: left as it was, it shows the page coming in at the offset
  // the one going out was scrolled to, and hiding a page that holds the focus
  // hands the focus on, the body scrolling to wherever it lands (the market
  // list half-way down its rows, the watchlist past its names). The page
  // opens with its titles and first rows in view; 0 is in every range, so it
  // needs no layout of the page first.
  bodyScroll_->horizontalScrollBar()->setValue(0);
  bodyScroll_->verticalScrollBar()->setValue(0);
}

QWidget* MainPage::page(int index) {
  if (index < 0 || index >= kPageCount) return nullptr;
  // The stock detail and the trade page take the watchlist's controller as
  // they are built.
  if (index == MainState::kStock || index == MainState::kTrade) page(MainState::kOptional);
  if (!built_[size_t(index)]) {
    built_[size_t(index)] = true;
    const ControllerRegistry::OwnerScope scope(owner_);
    QWidget* made = makePage(index);
    QWidget* placeholder = pages_->widget(index);
    const bool shown = pages_->currentIndex() == index;
    replacing_ = true;
    pages_->insertWidget(index, made);
    pages_->removeWidget(placeholder);
    if (shown) pages_->setCurrentIndex(index);
    replacing_ = false;
    placeholder->deleteLater();
  }
  return pages_->widget(index);
}

QWidget* MainPage::makePage(int index) {
  if (pageMaker_)
    if (QWidget* made = pageMaker_(index, pages_)) return made;
  switch (index) {
    case MainState::kMarket: return new MarketPage(pages_);
    case MainState::kOptional: return new OptionalPage(pages_);
    case MainState::kStock: return new StockPage(pages_);
    case MainState::kTrade: return new TradePage(pages_);
    case MainState::kMine: return new MinePage(pages_);
    default: return new MessagePage(pages_);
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
  ThinScrollBars::apply(bodyScroll_);
  rebuildButtons();
  update();
}

QScrollArea* MainPage::scrolling(QWidget* body) {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("mainBodyScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(body);
  ThinScrollBars::apply(scroll);
  // The page's ground shows through.
  scroll->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  return scroll;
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
