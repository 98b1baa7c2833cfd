#include "pages/market/market_page.h"

#include "router/controller_registry.h"

MarketPage::MarketPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MarketPage"));
  ControllerRegistry::put(new MarketLogic());
  state_ = ControllerRegistry::find<MarketLogic>()->state();
}
