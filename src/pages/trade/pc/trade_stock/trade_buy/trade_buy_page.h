#pragma once

#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_page.h"

#include <QPointer>

// The buy form of the trade page's segment. Its first build registers the
// controller; later builds reuse the registered one.
class TradeBuyPage : public TradeFormPage {
  Q_OBJECT
 public:
  explicit TradeBuyPage(QWidget* parent = nullptr, const InsertionOrderedMap<StockRef>* universe = nullptr);

  TradeBuyLogic* logic() const { return logic_; }

 protected:
  // A form over `logic`, which the caller owns, laid out by `layout`.
  TradeBuyPage(TradeBuyLogic* logic, const TradeFormLayout& layout, QWidget* parent,
               const InsertionOrderedMap<StockRef>* universe = nullptr);

  Figures figures() const override;

 private:
  QPointer<TradeBuyLogic> logic_;
};
