#pragma once

#include "pages/market/market_logic.h"

#include <QWidget>

// Page of the market quote list: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class MarketPage : public QWidget {
  Q_OBJECT
 public:
  explicit MarketPage(QWidget* parent = nullptr);

  MarketState* state() const { return state_; }

 private:
  MarketState* state_ = nullptr;
};
