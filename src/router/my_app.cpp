/*
 * Assembles the main window, its theme and locale, and its first appearance as separate static
 * steps for the caller to run.
 */
#include "router/my_app.h"

#include "common/theme_utils.h"
#include "customers/customer_config_manager.h"
#include "router/app_window.h"
#include "utils/translation/texts.h"

#include <QApplication>
#include <QLocale>

std::unique_ptr<QWidget> MyApp::createWindow() {
  // Set before the first route is pushed, so the hook is already in place while that page is
  // built.
  ThemeUtils::setRebuildHook(&MyApp::rebuildAll);
  auto window = std::make_unique<AppWindow>();
  window->routes().push(initialRoute());
  return window;
}

void MyApp::rebuildAll() {
  // Views read their colours from the theme when they paint, so a repaint of
  // everything is the rebuild.
  for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

QString MyApp::startLocale(const QString& deviceLocale) {
  // The match is exact: "en_US" is kept, while "en_GB" and "zh_TW" both become "zh_CN".
  if (deviceLocale == QLatin1String("zh_CN") || deviceLocale == QLatin1String("en_US")) return deviceLocale;
  return QStringLiteral("zh_CN");
}

void MyApp::applyThemeAndLocale() {
  ThemeUtils::changeTheme();
  Texts::setLocale(startLocale(QLocale::system().name()));
}

void MyApp::setUpWindow(IWindowFrame& frame) {
  frame.setMinimumSize(kStartSize);
  frame.setSize(kStartSize);
  frame.center();
  frame.setTitle(CustomerConfigManager::customerConfig().appCustomerName());
  frame.show();
}
