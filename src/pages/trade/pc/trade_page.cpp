#include "pages/trade/pc/trade_page.h"

#include "router/controller_registry.h"

TradePage::TradePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradePage"));
  ControllerRegistry::put(new TradeLogic());
  state_ = ControllerRegistry::find<TradeLogic>()->state();
}
