#pragma once

#include "pages/stock/stock_logic.h"

#include <QWidget>

// Page of the stock detail: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class StockPage : public QWidget {
  Q_OBJECT
 public:
  explicit StockPage(QWidget* parent = nullptr);

  StockState* state() const { return state_; }

 private:
  StockState* state_ = nullptr;
};
