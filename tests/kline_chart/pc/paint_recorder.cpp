/*
 * Turns painting into a list of PaintOp values that a test can query. A paint callback draws
 * through a QPainter on a device whose engine rasterises nothing: it maps shapes by the current
 * transform and appends them in paint order with the pen and brush colours in force. The
 * recorder's queries then filter that list. A new recording clears the list first, so results held
 * by pointer or reference last only until the next one. renderImage stands apart and rasterises
 * the same kind of callback.
 */
#include "kline_chart/pc/paint_recorder.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <climits>
#include <cmath>

namespace {

// A QPen keeps a colour even when its style is NoPen, so the style decides. The invalid colour
// returned then equals no valid colour a query asks for.
QColor penColor(const QPen& pen) { return pen.style() == Qt::NoPen ? QColor() : pen.color(); }
QColor brushColor(const QBrush& brush) { return brush.style() == Qt::NoBrush ? QColor() : brush.color(); }

bool finitePoint(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

// Not file-private: the device below holds one.
class RecordingEngine : public QPaintEngine {
 public:
  // Claiming all features keeps QPainter from emulating them, transforms among them. Shapes
  // therefore arrive in the painter's own coordinates, and the draw methods must map them.
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  QList<PaintOp> ops;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // QPainter flags just what changed since the last call, so a value without its flag must keep
  // what was stored before. Clip changes are not stored: a shape outside the clip is still
  // recorded whole.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyFont) font_ = state.font();
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }

  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      PaintOp op = base(PaintOp::Kind::Line);
      op.line = transform_.map(lines[i]);
      ops.append(op);
    }
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF line(lines[i]);
      // Resolves to the QLineF overload, which does the mapping, so the transform is applied once.
      drawLines(&line, 1);
    }
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      PaintOp op = base(PaintOp::Kind::Rect);
      // mapRect gives the bounding rectangle of the mapped corners: 10 x 20 turned by 90 degrees
      // is recorded as 20 x 10.
      op.rect = transform_.mapRect(rects[i]);
      ops.append(op);
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF rect(rects[i]);
      drawRects(&rect, 1);
    }
  }
  void drawEllipse(const QRectF& rect) override {
    PaintOp op = base(PaintOp::Kind::Ellipse);
    op.rect = transform_.mapRect(rect);
    ops.append(op);
  }
  void drawPath(const QPainterPath& path) override {
    PaintOp op = base(PaintOp::Kind::Path);
    op.path = transform_.map(path);
    op.rect = op.path.boundingRect();
    ops.append(op);
  }
  // Polylines arrive here as well as polygons. The mode is ignored and no line is added from the
  // last point back to the first. Points stay unmapped, because drawPath applies the transform and
  // doing it here too would apply it twice.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
      if (i == 0) {
        path.moveTo(points[i]);
      } else {
        path.lineTo(points[i]);
      }
    }
    drawPath(path);
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    QList<QPointF> converted;
    for (int i = 0; i < count; ++i) converted.append(QPointF(points[i]));
    drawPolygon(converted.constData(), count, mode);
  }
  void drawPoints(const QPointF*, int) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QPointF at = transform_.map(p);
    const QColor color = penColor(pen_);
    // Runs of one line (split by script) join into one text.
    if (!ops.isEmpty()) {
      // Only the latest op can be extended, so a shape drawn between two runs keeps them apart.
      // The run must also share the pen colour and baseline and start where the last one ended:
      // after a right edge of 40, a run at 40.3 joins and one at 41 starts a new op.
      PaintOp& last = ops.last();
      if (last.kind == PaintOp::Kind::Text && last.pen == color &&
          std::abs(last.rect.bottom() - (at.y() + item.descent())) < 0.5 &&
          std::abs(last.rect.right() - at.x()) < 0.5) {
        last.text += item.text();
        last.rect.setRight(at.x() + item.width());
        return;
      }
    }
    PaintOp op = base(PaintOp::Kind::Text);
    op.text = item.text();
    // pixelSize() is -1 for a font sized in points; the point size is stored then.
    op.fontPixels = item.font().pixelSize() > 0 ? item.font().pixelSize() : item.font().pointSizeF();
    // Text is placed by its baseline, the box by its top. With the baseline at 100, ascent 12 and
    // descent 4 the box runs from 88 to 104, the bottom that the joining test above compares.
    op.rect = QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    ops.append(op);
  }

 private:
  PaintOp base(PaintOp::Kind kind) const {
    PaintOp op;
    op.kind = kind;
    op.pen = penColor(pen_);
    op.brush = brushColor(brush_);
    return op;
  }

  QPen pen_;
  QBrush brush_;
  QFont font_;
  QTransform transform_;
};

class PaintRecorder::Device : public QPaintDevice {
 public:
  explicit Device(QSizeF size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  // Mutable because paintEngine() is const in QPaintDevice yet must hand out a pointer through
  // which the painter changes the engine.
  mutable RecordingEngine engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      // Rounded up so that a fractional size is covered whole: 400.5 reports 401.
      case PdmWidth: return static_cast<int>(std::ceil(size_.width()));
      case PdmHeight: return static_cast<int>(std::ceil(size_.height()));
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      // Qt divides this value by the same scale, so it must be the scale times a ratio of 1.
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      // 25.4 mm to the inch at the 96 dpi reported above: 1000 wide gives 264 mm.
      case PdmWidthMM: return static_cast<int>(size_.width() * 25.4 / 96);
      case PdmHeightMM: return static_cast<int>(size_.height() * 25.4 / 96);
      default: return 0;
    }
  }

 private:
  QSizeF size_;
};

PaintRecorder::PaintRecorder(QSizeF size) : device_(std::make_unique<Device>(size)), size_(size) {}
// Defined here, where Device is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
PaintRecorder::~PaintRecorder() = default;

void PaintRecorder::record(const std::function<void(QPainter&, QSizeF)>& paint) {
  device_->engine.ops.clear();
  QPainter painter(device_.get());
  paint(painter, size_);
}

void PaintRecorder::recordClipped(const QRectF& clip, const std::function<void(QPainter&, QSizeF)>& paint) {
  device_->engine.ops.clear();
  QPainter painter(device_.get());
  // Set before the callback runs, so the callback can ask the painter for its clip and leave out
  // what lies beyond.
  painter.setClipRect(clip);
  paint(painter, size_);
}

const QList<PaintOp>& PaintRecorder::ops() const { return device_->engine.ops; }

QList<PaintOp> PaintRecorder::ofKind(PaintOp::Kind kind) const {
  QList<PaintOp> found;
  for (const PaintOp& op : ops()) {
    if (op.kind == kind) found.append(op);
  }
  return found;
}

QStringList PaintRecorder::texts() const {
  QStringList found;
  for (const PaintOp& op : ofKind(PaintOp::Kind::Text)) found.append(op.text);
  return found;
}

// The first match in paint order wins. The pointer leads into the engine's own list.
const PaintOp* PaintRecorder::findText(const QString& text) const {
  for (const PaintOp& op : ops()) {
    if (op.kind == PaintOp::Kind::Text && op.text == text) return &op;
  }
  return nullptr;
}

const PaintOp* PaintRecorder::findTextContaining(const QString& part) const {
  for (const PaintOp& op : ops()) {
    if (op.kind == PaintOp::Kind::Text && op.text.contains(part)) return &op;
  }
  return nullptr;
}

QList<QRectF> PaintRecorder::filledRects(const QColor& color) const {
  QList<QRectF> found;
  for (const PaintOp& op : ops()) {
    if (op.kind == PaintOp::Kind::Rect && op.brush == color) found.append(op.rect);
  }
  return found;
}

QList<PaintOp> PaintRecorder::stroked(const QColor& color) const {
  QList<PaintOp> found;
  for (const PaintOp& op : ops()) {
    // Outlines of rectangles and ellipses are left out, even when drawn with this pen colour.
    const bool stroke = op.kind == PaintOp::Kind::Line || op.kind == PaintOp::Kind::Path;
    if (stroke && op.pen == color) found.append(op);
  }
  return found;
}

bool PaintRecorder::allFinite() const {
  for (const PaintOp& op : ops()) {
    // Checked whatever the kind: geometry an op does not use keeps its default zeros, which are
    // finite.
    if (!finitePoint(op.line.p1()) || !finitePoint(op.line.p2())) return false;
    if (!finitePoint(op.rect.topLeft()) || !finitePoint(op.rect.bottomRight())) return false;
    for (int i = 0; i < op.path.elementCount(); ++i) {
      if (!finitePoint(op.path.elementAt(i))) return false;
    }
    // A label formatted from a number that is not finite shows it in its text, not in its
    // coordinates.
    if (op.text.contains(QLatin1String("nan")) || op.text.contains(QLatin1String("inf"))) return false;
  }
  return true;
}

QImage renderImage(QSize size, const std::function<void(QPainter&, QSizeF)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so whatever the callback leaves unpainted would be
  // random without this.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, QSizeF(size));
  return image;
}
