#include "pages/optional/optional_page.h"

#include "router/controller_registry.h"

OptionalPage::OptionalPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OptionalPage"));
  ControllerRegistry::put(new OptionalLogic());
  state_ = ControllerRegistry::find<OptionalLogic>()->state();
}
