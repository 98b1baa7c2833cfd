#pragma once

#include "pages/splash/splash_state.h"
#include "router/qd_logic.h"

#include <QString>

// What the buy and sell forms' controllers do with a security handed to them
// until the forms are built: they take it (the given record, else the
// universe's record of the code) and switch the trade page's chart to it.
class TradeFormStandInLogic : public QDLogic {
  Q_OBJECT
 public:
  using QDLogic::QDLogic;

  void clickStock(const QString& innerCode, const StockRef& stockInfo = {});
  const StockRef& stock() const { return stock_; }

 private:
  StockRef stock_;
};
