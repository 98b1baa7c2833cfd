#pragma once

#include "pages/trade/pc/trade_logic.h"

#include <QWidget>

// Page of the trade page: registers its controller and keeps the controller's state.
// Until the trade screens are built it shows the live positions.
class TradePage : public QWidget {
  Q_OBJECT
 public:
  explicit TradePage(QWidget* parent = nullptr);

  TradeState* state() const { return state_; }

 private:
  TradeState* state_ = nullptr;
};
