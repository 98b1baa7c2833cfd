#pragma once

#include "pages/trade/pc/trade_stock/trade_form/trade_form_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"

#include <QPointer>

// The sell form of the trade page's segment. Its first build registers the
// controller; later builds reuse the registered one.
class TradeSellPage : public TradeFormPage {
  Q_OBJECT
 public:
  explicit TradeSellPage(QWidget* parent = nullptr, const InsertionOrderedMap<StockRef>* universe = nullptr);

  TradeSellLogic* logic() const { return logic_; }

 protected:
  // A form over `logic`, which the caller owns, laid out by `layout`.
  TradeSellPage(TradeSellLogic* logic, const TradeFormLayout& layout, QWidget* parent,
                const InsertionOrderedMap<StockRef>* universe = nullptr);

  Figures figures() const override;

 private:
  QPointer<TradeSellLogic> logic_;
};
