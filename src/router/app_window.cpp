/*
 * Sets up a frameless window with its route stack and overlays. The constructor keeps the
 * previously installed stack so that the destructor can put it back.
 */
#include "router/app_window.h"

#include "widgets/overlay/overlay_kit.h"

#include <QPointer>
#include <QStackedLayout>

AppWindow::AppWindow(QWidget* parent)
    : QWidget(parent), layout_(new QStackedLayout(this)), routes_(new RouteStack(layout_, this)) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowFlag(Qt::FramelessWindowHint);
  layout_->setContentsMargins(0, 0, 0, 0);
  previousRoutes_ = RouteStack::install(routes_);
  // The guarded pointer turns a replace request into nothing once the stack is deleted.
  overlays_ = std::make_unique<OverlayKit>(this, [routes = QPointer<RouteStack>(routes_)](const QString& route) {
    if (routes) routes->replace(route);
  });
}

AppWindow::~AppWindow() {
  overlays_.reset();
  // Close every route (and its controllers) while the window still exists.
  delete routes_;
  RouteStack::install(previousRoutes_);
}
