#include "pages/main/main_page.h"

#include "router/controller_registry.h"

MainPage::MainPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainPage"));
  ControllerRegistry::put(new MainLogic());
  state_ = ControllerRegistry::find<MainLogic>()->state();
}
