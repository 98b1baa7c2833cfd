#pragma once

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <functional>

class QGestureEvent;
class QPainter;

// One pane of a chart: paints through the chart's painter for its current
// values and forwards the pointer as reports; it keeps no chart state.
class ChartPane : public QWidget {
  Q_OBJECT

 public:
  using Paint = std::function<void(QPainter&, QSizeF)>;

  // A press that moves farther than this is a drag, not a tap.
  static constexpr double kTapSlop = 5;

  explicit ChartPane(Paint paint, QWidget* parent = nullptr);

  // Pinch gestures (touch and touch-pad zoom) reach pinch reports.
  void acceptPinch();
  // Paints the pane's current content on any device (tests, benchmarks).
  void paintOn(QPainter& painter, QSizeF size) const { paint_(painter, size); }

 Q_SIGNALS:
  void entered(double x);
  void moved(double x);
  void left();
  void dragStarted();
  void dragMoved(double dx);
  void dragEnded();
  void tapped();
  void wheelTurned(double deltaY);
  void pinchStarted();
  void pinchChanged(double totalFactor);
  void pinchEnded();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void gesture(QGestureEvent* event);

  Paint paint_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressAt_;
  QPointF lastAt_;
  bool pinching_ = false;
  double nativeZoom_ = 1;
};
