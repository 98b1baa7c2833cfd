#pragma once

#include "pages/splash/insertion_ordered_map.h"
#include "pages/trade/pc/quick_trade_stock/quick_form_logic.h"
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_logic.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

#include <functional>

class BaseDialogTitleBar;
class QStackedWidget;
class QuickBuyPage;
class QuickSellPage;
class TradeFormPage;
class TradeSegmentBar;

// How a quick order window is opened: the main window passes nothing.
struct QuickTradeStockParams {
  // The security both forms start with.
  StockRef stock;
  // The forms' services; the client's own when not given.
  std::function<TradeFormServices()> services;
  // The code search's universe; the registered start-up state's when null.
  const InsertionOrderedMap<StockRef>* universe = nullptr;
};

// The quick order window opened by the main window's order button: a
// 600 × 491 dialog whose backdrop ignores taps, with "买入"/"卖出" segments
// over the two limit-order forms. It owns its three controllers: the sell
// form's starts when its segment is first shown. Every way out (the close
// icon, F6, the window going away) ends them, so an opening never meets the
// state of an earlier one.
class QuickTradeStockPage : public Dialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 491;
  static constexpr int kSegmentWidth = 200;
  static constexpr int kSegmentHeight = 30;
  static constexpr int kSegmentTopMargin = 10;
  static constexpr int kGap = 20;

  explicit QuickTradeStockPage(QWidget* window = nullptr, QuickTradeStockParams params = QuickTradeStockParams());
  ~QuickTradeStockPage() override;

  QuickTradeStockLogic* logic() const { return logic_; }
  QuickBuyLogic* buyLogic() const { return buyLogic_; }
  // Nothing until the sell segment was first shown.
  QuickSellLogic* sellLogic() const { return sellLogic_; }
  QuickBuyPage* buyPage() const { return buyPage_; }
  QuickSellPage* sellPage() const { return sellPage_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  TradeSegmentBar* segments() const { return segments_; }
  QStackedWidget* pages() const { return pages_; }

  // Texts and colours after a language or theme switch.
  void restyle();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh();
  void startSell();
  void focusShownForm();
  void endControllers();

  QuickTradeStockParams params_;
  QPointer<QuickTradeStockLogic> logic_;
  QPointer<QuickBuyLogic> buyLogic_;
  QPointer<QuickSellLogic> sellLogic_;
  BaseDialogTitleBar* titleBar_ = nullptr;
  TradeSegmentBar* segments_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QuickBuyPage* buyPage_ = nullptr;
  QuickSellPage* sellPage_ = nullptr;
};
