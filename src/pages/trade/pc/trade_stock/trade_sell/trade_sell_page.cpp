#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"

#include "router/controller_registry.h"

TradeSellPage::TradeSellPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradeSellPage"));
  logic_ = ControllerRegistry::find<TradeSellLogic>();
  if (!logic_) logic_ = ControllerRegistry::put(new TradeSellLogic());
}
