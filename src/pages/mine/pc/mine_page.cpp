#include "pages/mine/pc/mine_page.h"

#include "router/controller_registry.h"

MinePage::MinePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MinePage"));
  ControllerRegistry::put(new MineLogic());
  state_ = ControllerRegistry::find<MineLogic>()->state();
}
