/*
 * Reads what a widget paints by rendering it into a device that keeps records instead of pixels.
 * QPainter takes the engine from paintEngine and passes it each primitive; the engine maps it to
 * widget coordinates and reports it to the recorder as a text, a picture or a shape. Drawing order
 * matters: add joins a run only to the latest text, and cover drops only texts recorded before the
 * fill.
 */
#include "gallery/painted_text_recorder.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <limits>

// Takes every primitive and keeps only the texts; QPainter hands it
// everything untransformed (all features), so nothing is rasterised.
class PaintedTextRecorder::Engine final : public QPaintEngine {
 public:
  explicit Engine(PaintedTextRecorder* device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Nothing is cached here: the drawing calls read pen, brush, clip and transform from painter()
  // when they need them.
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
    picture(target, pixmap.toImage(), source);
  }
  void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
    picture(target, image, source);
  }
  // A tiled pixmap is left out altogether: it is listed neither as a picture nor as a shape and
  // hides no text.
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawPath(const QPainterPath& path) override { fill(path.boundingRect()); }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    fill(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
    fill(QRectF(QPolygon(QList<QPoint>(points, points + count)).boundingRect()));
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) fill(rects[i]);
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) fill(QRectF(rects[i]));
  }
  void drawLines(const QLineF* lines, int count) override {
    // A line drawn leftwards or upwards would give a rectangle of negative size, hence
    // normalized().
    for (int i = 0; i < count; ++i) shape(QRectF(lines[i].p1(), lines[i].p2()).normalized());
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) shape(QRectF(QLineF(lines[i]).p1(), QLineF(lines[i]).p2()).normalized());
  }
  void drawEllipse(const QRectF& rect) override { shape(rect); }
  void drawPoints(const QPointF*, int) override {}

  // The point lies on the baseline, so the box starts one ascent above it: baseline 20, ascent 12
  // and descent 4 give a box from 8 to 24. The tight bounds are relative to the baseline as well,
  // so moving them by the point is enough.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QTransform toDevice = painter()->combinedTransform();
    PaintedText text;
    text.text = item.text();
    text.font = item.font();
    text.color = painter()->pen().color();
    text.box = toDevice.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    text.ink = toDevice.mapRect(QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(at));
    if (painter()->hasClipping()) text.clip = toDevice.mapRect(painter()->clipBoundingRect());
    device_->add(std::move(text));
  }

  Type type() const override { return QPaintEngine::User; }

 private:
  void picture(const QRectF& target, const QImage& image, const QRectF& source) {
    if (image.isNull() || source.isEmpty()) return;
    const QRect from = source.toAlignedRect() & image.rect();
    // Edges of anti-aliased icons this faint hide nothing.
    constexpr int kFaint = 32;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first pixel kept sets all four, and left > right after
    // the scan means that no pixel was kept.
    int left = from.right() + 1, right = from.left() - 1, top = from.bottom() + 1, bottom = from.top() - 1;
    for (int y = from.top(); y <= from.bottom(); ++y) {
      for (int x = from.left(); x <= from.right(); ++x) {
        if (qAlpha(argb.pixel(x, y)) < kFaint) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (left > right) return;
    // Scales from image pixels to the target: a source 40 wide drawn 20 wide gives 0.5, so ink in
    // columns 4 to 11 starts 2 from the target's left and is 4 wide. The + 1 below counts the last
    // pixel, as the bounds are inclusive.
    const qreal sx = target.width() / source.width();
    const qreal sy = target.height() / source.height();
    const QRectF ink(target.left() + (left - source.left()) * sx, target.top() + (top - source.top()) * sy,
                     (right - left + 1) * sx, (bottom - top + 1) * sy);
    device_->addPicture(painter()->combinedTransform().mapRect(ink));
  }

  // A frame, a line or a fill the widget draws: not text, not a picture.
  void shape(const QRectF& area) { device_->shapes_.append(painter()->combinedTransform().mapRect(area)); }

  // An opaque fill over texts drawn before hides them (a crosshair's label
  // box over the axis).
  void fill(const QRectF& area) {
    shape(area);
    const QBrush brush = painter()->brush();
    // Outlines without a brush, patterns, gradients and translucent colours let the text below
    // show, so they count as shapes only.
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return;
    device_->cover(painter()->combinedTransform().mapRect(area));
  }

 private:
  PaintedTextRecorder* device_;
};

PaintedTextRecorder::PaintedTextRecorder(const QWidget* widget)
    : size_(widget->size()),
      dpiX_(widget->logicalDpiX()),
      dpiY_(widget->logicalDpiY()),
      dpr_(widget->devicePixelRatioF()),
      engine_(std::make_unique<Engine>(this)) {}

// Defined here because destroying engine_ needs the complete Engine, which the header only
// declares.
PaintedTextRecorder::~PaintedTextRecorder() = default;

QList<PaintedText> PaintedTextRecorder::of(QWidget* widget) { return of(widget, nullptr); }

QList<PaintedText> PaintedTextRecorder::of(QWidget* widget, QList<QRectF>* pictures, QList<QRectF>* shapes) {
  PaintedTextRecorder recorder(widget);
  // The empty flags replace render's defaults, which would also draw the window background and the
  // children.
  widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
  if (pictures) *pictures = recorder.pictures_;
  if (shapes) *shapes = recorder.shapes_;
  return recorder.texts_;
}

// Continuing means the same clip, a gap or overlap under 1 and centres close in height. Runs in
// fonts of different height share a baseline but not a centre, so the difference is allowed for:
// heights 16 and 20 let the centres lie up to 5 apart. The joined text keeps the first run's font
// and colour.
void PaintedTextRecorder::add(PaintedText text) {
  constexpr qreal kSameLine = 1.0;
  if (!texts_.isEmpty()) {
    PaintedText& last = texts_.last();
    if (last.clip == text.clip && qAbs(last.box.right() - text.box.left()) < kSameLine &&
        qAbs(last.box.center().y() - text.box.center().y()) <=
            kSameLine + qAbs(last.box.height() - text.box.height())) {
      last.text += text.text;
      last.box |= text.box;
      last.ink |= text.ink;
      return;
    }
  }
  texts_.append(std::move(text));
}

// Any overlap removes the whole entry, joined runs included; merely touching edges do not count.
// Pictures and shapes stay listed.
void PaintedTextRecorder::cover(const QRectF& area) {
  texts_.removeIf([&area](const PaintedText& text) { return text.box.intersects(area); });
}

QPaintEngine* PaintedTextRecorder::paintEngine() const { return engine_.get(); }

int PaintedTextRecorder::metric(PaintDeviceMetric metric) const {
  constexpr double kMillimetresPerInch = 25.4;
  switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return int(size_.width() * kMillimetresPerInch / dpiX_);
    case PdmHeightMM: return int(size_.height() * kMillimetresPerInch / dpiY_);
    case PdmDpiX:
    case PdmPhysicalDpiX: return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY: return dpiY_;
    case PdmDepth: return 32;
    case PdmNumColors: return std::numeric_limits<int>::max();
    // Qt's fallback for a ratio warns on every text layout (tens of thousands
    // of lines a run) and answers 0.
    case PdmDevicePixelRatio: return int(dpr_);
    // The scaled form keeps the fraction that the plain ratio loses: 1.5 is 98304 here but 1
    // above.
    case PdmDevicePixelRatioScaled: return int(dpr_ * devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}
