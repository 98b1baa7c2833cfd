/*
 * Builds the segment bar over a stack of the two order forms and keeps both in step with the
 * registered controller. A tap goes to switchSeg(), which stores the index and moves the pager;
 * the pager's signal then turns the stack, and the controller's update marks the segment. When the
 * pager is replaced, followPager() repeats the wiring on the new one.
 */
#include "pages/trade/pc/trade_stock/trade_stock_page.h"

#include "pages/trade/pc/trade_segment_bar.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "router/controller_registry.h"
#include "widgets/controls/qd_tab_bar.h"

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
  segmentBox_ = new TradeSegmentBar(logic->state()->buttonList, logic->state()->selected, kSegmentWidth, kSegmentHeight,
                                    QDLogic::forward(logic, [](TradeStockLogic* l, int i) { l->switchSeg(i); }), this);
  segmentBox_->bar()->setObjectName(QStringLiteral("tradeSegments"));
  column->addWidget(segmentBox_, 0, Qt::AlignHCenter);
  column->addSpacing(kGap);
  forms_ = new QStackedWidget(this);
  buy_ = new TradeBuyPage(forms_);
  sell_ = new TradeSellPage(forms_);
  // The stack index is the segment index: buy must go in first (kBuy, 0) and sell second (kSell,
  // 1).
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
  // The connection reports later changes only, so the page the pager already stands at is taken
  // over here.
  forms_->setCurrentIndex(pager->page());
  refresh();
}

void TradeStockPage::refresh() {
  if (logic_) segmentBox_->setSelectedIndex(logic_->state()->selected);
}

void TradeStockPage::restyle() {
  segmentBox_->restyle();
  buy_->restyle();
  sell_->restyle();
}

QDTabBar* TradeStockPage::segments() const { return segmentBox_->bar(); }
