#pragma once

#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"

#include <QPointer>
#include <QWidget>

// The buy form of the trade page's segment: registers its controller; an
// empty page until the form is built.
class TradeBuyPage final : public QWidget {
  Q_OBJECT
 public:
  explicit TradeBuyPage(QWidget* parent = nullptr);

  TradeBuyLogic* logic() const { return logic_; }

 private:
  QPointer<TradeBuyLogic> logic_;
};
