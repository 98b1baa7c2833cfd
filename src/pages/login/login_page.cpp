#include "pages/login/login_page.h"

#include "router/controller_registry.h"

LoginPage::LoginPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LoginPage"));
  ControllerRegistry::put(new LoginLogic());
  state_ = ControllerRegistry::find<LoginLogic>()->state();
}
