#pragma once

#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"

#include <QPointer>
#include <QWidget>

// The sell form of the trade page's segment: registers its controller; an
// empty page until the form is built.
class TradeSellPage final : public QWidget {
  Q_OBJECT
 public:
  explicit TradeSellPage(QWidget* parent = nullptr);

  TradeSellLogic* logic() const { return logic_; }

 private:
  QPointer<TradeSellLogic> logic_;
};
