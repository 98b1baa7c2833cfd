#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

// Thin strips along the edges and corners of a frameless window's content
// that resize the window: the window system resizes where it can, otherwise
// the window follows the mouse, never below its minimum size. The strips
// show the resize cursors and stand aside while the window is maximised.
class WindowEdgeGrip final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kThickness = 4;
  static constexpr int kCorner = 8;

  WindowEdgeGrip(Qt::Edges edges, QWidget* parent);
  Qt::Edges edges() const { return edges_; }

  // The geometry a window takes when this grip moved by `delta` from `start`,
  // kept at `minimum` or larger with the opposite edges fixed.
  static QRect resized(const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& minimum);

 Q_SIGNALS:
  void resizeStarted(Qt::Edges edges);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Edges edges_;
  bool dragging_ = false;
  QPoint pressAt_;
  QRect startGeometry_;
};

// Puts the eight grips over `host` (the window's content) and keeps them on
// its edges and on top of it.
class WindowEdgeGrips final : public QObject {
  Q_OBJECT
 public:
  explicit WindowEdgeGrips(QWidget* host);
  const QList<WindowEdgeGrip*>& grips() const { return grips_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QWidget* host_;
  QList<WindowEdgeGrip*> grips_;
};
