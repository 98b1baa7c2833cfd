#pragma once

#include "router/route_stack.h"

#include <QWidget>

#include <memory>

class OverlayKit;
class QStackedLayout;

// The desktop window that hosts the routes: the route stack shown one page
// at a time, and the toast, loading and dialog overlay kit over it. While it
// lives its route stack is the process-wide one, and sign-outs that replace
// the current route reach it through the navigator seam.
class AppWindow : public QWidget {
  Q_OBJECT
 public:
  explicit AppWindow(QWidget* parent = nullptr);
  ~AppWindow() override;

  RouteStack& routes() { return *routes_; }

 private:
  QStackedLayout* layout_;
  RouteStack* routes_;
  RouteStack* previousRoutes_;
  std::unique_ptr<OverlayKit> overlays_;
};
