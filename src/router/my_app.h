#pragma once

#include "utils/seams/window_frame.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

// The application: the desktop window that hosts the routes, opened on the
// initial route, and its first set-up.
class MyApp {
 public:
  // The window starts at the start-up screen's size; later screens resize it.
  static constexpr QSize kStartSize{620, 420};

  static QString initialRoute() { return QStringLiteral("/"); }

  // The top-level window, hidden, showing the initial route's page.
  static std::unique_ptr<QWidget> createWindow();

  // Minimum size, size, centre on the screen, the customer's name as title,
  // show: in this order, through the window frame. Needs the customer
  // configuration installed.
  static void setUpWindow(IWindowFrame& frame);
};
