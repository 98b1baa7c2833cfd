/*
 * Resizes a frameless window from eight child widgets laid over its content. A press on a grip
 * first offers the resize to the window system; if that declines, the grip stores the starting
 * point and geometry, and each mouse move computes a new geometry from them through resized().
 * WindowEdgeGrips creates the grips and uses an event filter on the host to place, show and raise
 * them again.
 */
#include "pages/main/window_edge_grips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace {

Qt::CursorShape cursorFor(Qt::Edges e) {
  const bool h = e & (Qt::LeftEdge | Qt::RightEdge);
  const bool v = e & (Qt::TopEdge | Qt::BottomEdge);
  if (h && v) {
    // Top left and bottom right lie on the falling diagonal, the other two corners on the rising
    // one.
    const bool falling = e == (Qt::TopEdge | Qt::LeftEdge) || e == (Qt::BottomEdge | Qt::RightEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  return h ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

WindowEdgeGrip::WindowEdgeGrip(Qt::Edges edges, QWidget* parent) : QWidget(parent), edges_(edges) {
  setCursor(cursorFor(edges));
  setAttribute(Qt::WA_NoSystemBackground);
}

QRect WindowEdgeGrip::resized(const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& minimum) {
  QRect r = start;
  // A window without a minimum size reports 0, so the floor of 1 keeps the rectangle from becoming
  // empty or inverted.
  const int minW = std::max(1, minimum.width());
  const int minH = std::max(1, minimum.height());
  // QRect::right() is left + width - 1, hence the + 1 here. With left 100, width 800 and a minimum
  // of 600, right is 899 and the left edge stops at 899 + 1 - 600 = 300, which leaves exactly 600.
  if (edges & Qt::LeftEdge) r.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - minW));
  if (edges & Qt::RightEdge) r.setRight(std::max(start.right() + delta.x(), start.left() + minW - 1));
  if (edges & Qt::TopEdge) r.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - minH));
  if (edges & Qt::BottomEdge) r.setBottom(std::max(start.bottom() + delta.y(), start.top() + minH - 1));
  return r;
}

void WindowEdgeGrip::mousePressEvent(QMouseEvent* event) {
  QWidget* top = window();
  if (event->button() != Qt::LeftButton || top->isMaximized()) return QWidget::mousePressEvent(event);
  event->accept();
  Q_EMIT resizeStarted(edges_);
  QWindow* handle = top->windowHandle();
  // When the system takes over, dragging_ stays false and mouseMoveEvent() leaves the geometry
  // alone.
  if (handle && handle->startSystemResize(edges_)) return;
  // No help from the window system: follow the mouse.
  dragging_ = true;
  // Global coordinates are needed because the grip moves along with the window while it is
  // resized.
  pressAt_ = event->globalPosition().toPoint();
  startGeometry_ = top->geometry();
}

void WindowEdgeGrip::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  event->accept();
  QWidget* top = window();
  // Measured from the press, not from the last move, so movement past the minimum size does not
  // add up and the edge meets the pointer again on the way back.
  top->setGeometry(resized(startGeometry_, edges_, event->globalPosition().toPoint() - pressAt_, top->minimumSize()));
}

void WindowEdgeGrip::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

WindowEdgeGrips::WindowEdgeGrips(QWidget* host) : QObject(host), host_(host) {
  for (Qt::Edges e : {Qt::Edges(Qt::LeftEdge), Qt::Edges(Qt::RightEdge), Qt::Edges(Qt::TopEdge),
                      Qt::Edges(Qt::BottomEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                      Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge}) {
    // The host is the parent of the grips and of this object, so it deletes them all.
    auto* grip = new WindowEdgeGrip(e, host);
    grip->setObjectName(QStringLiteral("edgeGrip%1").arg(int(e)));
    grips_.append(grip);
  }
  // Installed after the loop, so that adding the grips does not trigger place() for each one; the
  // call below gives them their first geometry.
  host->installEventFilter(this);
  place();
}

bool WindowEdgeGrips::eventFilter(QObject* watched, QEvent* event) {
  // A newly added child is stacked above its siblings and would cover the grips, so ChildAdded
  // also leads to place(), which raises them.
  if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                           event->type() == QEvent::WindowStateChange || event->type() == QEvent::ChildAdded))
    place();
  return false;
}

void WindowEdgeGrips::place() {
  const int w = host_->width();
  const int h = host_->height();
  const int t = WindowEdgeGrip::kThickness;
  const int c = WindowEdgeGrip::kCorner;
  const bool maximized = host_->window()->isMaximized();
  for (WindowEdgeGrip* g : grips_) {
    const Qt::Edges e = g->edges();
    const bool corner = (e & (Qt::LeftEdge | Qt::RightEdge)) && (e & (Qt::TopEdge | Qt::BottomEdge));
    QRect r;
    // Edge strips leave out the corner squares. For a host of 1000 × 700 the bottom right corner
    // sits at (992, 692), and the left strip runs from y 8 for 684 pixels.
    if (corner)
      r = QRect((e & Qt::LeftEdge) ? 0 : w - c, (e & Qt::TopEdge) ? 0 : h - c, c, c);
    else if (e & Qt::LeftEdge)
      r = QRect(0, c, t, h - 2 * c);
    else if (e & Qt::RightEdge)
      r = QRect(w - t, c, t, h - 2 * c);
    else if (e & Qt::TopEdge)
      r = QRect(c, 0, w - 2 * c, t);
    else
      r = QRect(c, h - t, w - 2 * c, t);
    g->setGeometry(r);
    g->setVisible(!maximized);
    g->raise();
  }
}
