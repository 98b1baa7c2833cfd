#include "pages/trade/pc/trade_stock/trade_stock_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_tabs.h"
#include "router/controller_registry.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

TradeStockPage::TradeStockPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradeStockPage"));
  TradeStockLogic* logic = ControllerRegistry::find<TradeStockLogic>();
  if (!logic) logic = ControllerRegistry::put(new TradeStockLogic());
  logic_ = logic;
  setFixedWidth(kWidth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, kTopMargin, 0, 0);
  column->setSpacing(0);
  auto* box = new QHBoxLayout();
  box->setContentsMargins(0, 0, 0, 0);
  box->addStretch(1);
  segments_ = new QDTabBar(
      TradeTabs::options(logic->state()->buttonList, logic->state()->selected, kSegmentWidth, kSegmentHeight - 2,
                         QDLogic::forward(logic, [](TradeStockLogic* l, int i) { l->switchSeg(i); })),
      this);
  segments_->setObjectName(QStringLiteral("tradeSegments"));
  segments_->setFixedWidth(2 * kSegmentWidth + 1);
  box->addWidget(segments_);
  box->addStretch(1);
  column->addLayout(box);
  column->addSpacing(kGap);
  forms_ = new QStackedWidget(this);
  buy_ = new TradeBuyPage(forms_);
  sell_ = new TradeSellPage(forms_);
  forms_->addWidget(buy_);
  forms_->addWidget(sell_);
  column->addWidget(forms_, 1);

  followPager();
  connect(logic, &TradeStockLogic::pagerReplaced, this, [this] { followPager(); });
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
}

void TradeStockPage::followPager() {
  if (!logic_) return;
  disconnect(pager_);
  PageController* pager = logic_->state()->pageController.get();
  pager_ = connect(pager, &PageController::pageChanged, forms_, &QStackedWidget::setCurrentIndex);
  forms_->setCurrentIndex(pager->page());
  refresh();
}

void TradeStockPage::refresh() {
  if (logic_) segments_->setSelectedIndex(logic_->state()->selected);
}

void TradeStockPage::restyle() {
  TradeTabs::restyle(segments_);
  buy_->restyle();
  sell_->restyle();
  update();
}

void TradeStockPage::paintEvent(QPaintEvent*) {
  // The segments' box.
  QPainter painter(this);
  painter.setPen(ThemeColors::current().outline);
  const QRect bar = segments_->geometry();
  painter.drawRect(bar.adjusted(-1, -1, 0, 0));
}
