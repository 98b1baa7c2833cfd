#pragma once

#include <QEasingCurve>
#include <QPointF>

#include <cmath>
#include <optional>

// The pointer and scrolling rules that the quote lists share (the market
// list, the watchlist page and its side lists).
namespace ListPointer {

inline constexpr int kDoubleClickMs = 500;
inline constexpr double kDragSlop = 5;
inline constexpr int kScrollMs = 200;

// Distances from the window origin are compared, not the displacement.
inline double distanceFromOrigin(QPointF windowPos) { return std::hypot(windowPos.x(), windowPos.y()); }
inline bool movedTooFar(double downDistance, QPointF windowPos) {
  return std::abs(distanceFromOrigin(windowPos) - downDistance) > kDragSlop;
}
// A release on `row` at `nowMs` is the second of a double click.
inline bool isSecondTap(qint64 nowMs, qint64 lastTapMs, int cursorRow, int row) {
  return nowMs - lastTapMs < kDoubleClickMs && cursorRow == row;
}

// Where to scroll so that `row` (rows `pitch` high) is fully visible in a
// view `height` high at `offset`: nothing when it already is.
inline std::optional<double> scrollTarget(int row, double pitch, double height, double offset) {
  const double top = row * pitch;
  if (top + pitch > height + offset) return top - height + pitch;
  if (top < offset) return top;
  return std::nullopt;
}

// Ease-in-out: the cubic Bézier 0.42, 0, 0.58, 1.
inline QEasingCurve scrollCurve() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

}  // namespace ListPointer
