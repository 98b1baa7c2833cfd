#include "router/my_app.h"

#include "customers/customer_config_manager.h"
#include "router/qd_router.h"

#include <QStackedLayout>

std::unique_ptr<QWidget> MyApp::createWindow() {
  auto window = std::make_unique<QWidget>();
  window->setObjectName(QStringLiteral("MainWindow"));
  auto* routes = new QStackedLayout(window.get());
  routes->setContentsMargins(0, 0, 0, 0);
  if (const auto first = QDRouter::find(initialRoute()); first && first->builder) {
    QWidget* page = first->builder();
    routes->addWidget(page);
  }
  return window;
}

void MyApp::setUpWindow(IWindowFrame& frame) {
  frame.setMinimumSize(kStartSize);
  frame.setSize(kStartSize);
  frame.center();
  frame.setTitle(CustomerConfigManager::customerConfig().appCustomerName());
  frame.show();
}
