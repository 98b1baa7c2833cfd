#pragma once

#include "pages/trade/pc/trade_stock/trade_stock_logic.h"

#include <QPointer>
#include <QWidget>

class QDTabBar;
class TradeSegmentBar;
class QStackedWidget;
class TradeBuyPage;
class TradeSellPage;

// The buy/sell segment of the trade page's order pane: "买入" and "卖出" in a
// bordered box, then the form of the chosen segment. It works with the
// registered TradeStockLogic (made when none is registered), so a pane built
// again shows the segment as it was left.
class TradeStockPage final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 590;
  static constexpr int kSegmentWidth = 200;
  static constexpr int kSegmentHeight = 30;
  static constexpr int kTopMargin = 10;
  static constexpr int kGap = 20;

  explicit TradeStockPage(QWidget* parent = nullptr);

  TradeStockLogic* logic() const { return logic_; }
  QDTabBar* segments() const;
  QStackedWidget* forms() const { return forms_; }
  TradeBuyPage* buyPage() const { return buy_; }
  TradeSellPage* sellPage() const { return sell_; }

  void restyle();

 private:
  void followPager();
  void refresh();

  QPointer<TradeStockLogic> logic_;
  TradeSegmentBar* segmentBox_ = nullptr;
  QStackedWidget* forms_ = nullptr;
  TradeBuyPage* buy_ = nullptr;
  TradeSellPage* sell_ = nullptr;
  QMetaObject::Connection pager_;
};
