#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"

#include "router/controller_registry.h"

TradeBuyPage::TradeBuyPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradeBuyPage"));
  logic_ = ControllerRegistry::find<TradeBuyLogic>();
  if (!logic_) logic_ = ControllerRegistry::put(new TradeBuyLogic());
}
