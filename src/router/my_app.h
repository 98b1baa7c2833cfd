#pragma once

#include "utils/seams/window_frame.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

// The application: the desktop window that hosts the routes, opened on the
// initial route, its theme and locale, and its first set-up.
class MyApp {
 public:
  // The window starts at the start-up screen's size; later screens resize it.
  static constexpr QSize kStartSize{620, 420};

  static QString initialRoute() { return QStringLiteral("/"); }

  // The top-level window (an AppWindow), hidden, with the initial route
  // pushed; installs the theme's rebuild. Needs the customer configuration
  // installed.
  static std::unique_ptr<QWidget> createWindow();

  // The whole-application rebuild after a theme change: every widget, in
  // every window and dialog, paints again with the new colours.
  static void rebuildAll();

  // Theme from "topicColor" (1 light, anything else dark) and the device's
  // locale when it is "zh_CN" or "en_US", else "zh_CN".
  static void applyThemeAndLocale();
  static QString startLocale(const QString& deviceLocale);

  // Minimum size, size, centre on the screen, the customer's name as title,
  // show: in this order, through the window frame. Needs the customer
  // configuration installed.
  static void setUpWindow(IWindowFrame& frame);
};
