#include "pages/stock/stock_page.h"

#include "router/controller_registry.h"

StockPage::StockPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StockPage"));
  ControllerRegistry::put(new StockLogic());
  state_ = ControllerRegistry::find<StockLogic>()->state();
}
