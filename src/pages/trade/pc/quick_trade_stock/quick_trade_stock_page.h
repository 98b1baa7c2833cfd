#pragma once

#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_logic.h"
#include "widgets/dialog/dialog.h"

// The quick order window opened by the main window's order button: a dialog
// whose backdrop ignores taps. It owns its controller. A titled stand-in
// until the order form is built.
class QuickTradeStockPage : public Dialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 420;
  static constexpr int kHeight = 300;

  explicit QuickTradeStockPage(QWidget* window = nullptr);

  QuickTradeStockLogic* logic() const { return logic_; }

 private:
  QuickTradeStockLogic* logic_;
};
