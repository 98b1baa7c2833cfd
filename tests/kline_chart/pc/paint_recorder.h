#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

// What a painter drew, in device coordinates, read back by the chart tests.
struct PaintOp {
  enum class Kind { Line, Rect, Path, Ellipse, Text };
  Kind kind = Kind::Line;
  QColor pen;    // NoPen gives an invalid colour
  QColor brush;  // NoBrush gives an invalid colour
  QLineF line;
  QRectF rect;        // rectangles, ellipses, text boxes (by advance and font height)
  QPainterPath path;  // paths, as drawn
  QString text;       // texts: adjacent runs of one line and colour are joined
  double fontPixels = 0;
};

// A paint device that records every drawing call instead of rasterising it.
class PaintRecorder {
 public:
  explicit PaintRecorder(QSizeF size = QSizeF(1000, 400));
  ~PaintRecorder();

  // Paints once with a fresh painter and records the calls.
  void record(const std::function<void(QPainter&, QSizeF)>& paint);
  // Paints with a clip rectangle set first.
  void recordClipped(const QRectF& clip, const std::function<void(QPainter&, QSizeF)>& paint);

  const QList<PaintOp>& ops() const;
  QList<PaintOp> ofKind(PaintOp::Kind kind) const;
  QStringList texts() const;
  // The text op whose text equals `text`; null when none.
  const PaintOp* findText(const QString& text) const;
  const PaintOp* findTextContaining(const QString& part) const;
  // Rectangles filled with `color`.
  QList<QRectF> filledRects(const QColor& color) const;
  // Lines and paths stroked with `color`.
  QList<PaintOp> stroked(const QColor& color) const;
  // Every coordinate drawn is finite.
  bool allFinite() const;

 private:
  class Device;
  std::unique_ptr<Device> device_;
  QSizeF size_;
};

// Renders a paint function into an image (ARGB32, transparent background).
QImage renderImage(QSize size, const std::function<void(QPainter&, QSizeF)>& paint);
