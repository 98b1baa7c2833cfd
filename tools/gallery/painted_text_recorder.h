#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// A text a widget painted itself: where its run of glyphs lies and the clip
// it was drawn under, in the widget's coordinates.
struct PaintedText {
  QString text;
  QFont font;
  QColor color;                // the pen it was drawn with
  QRectF box;                  // the run's advance by its ascent and descent
  QRectF ink;                  // where its glyphs put ink
  std::optional<QRectF> clip;  // none when drawn without clipping
};

// Paints one widget (not its children) into a device that draws nothing and
// keeps every text run handed to it that shows (not painted over by an opaque
// fill afterwards): what a custom-painted widget or an item delegate shows,
// read without a picture.
class PaintedTextRecorder final : public QPaintDevice {
 public:
  explicit PaintedTextRecorder(const QWidget* widget);
  ~PaintedTextRecorder() override;

  // The texts `widget` paints (its paint event only, no background).
  static QList<PaintedText> of(QWidget* widget);
  // The same, and where the pictures it draws put ink (pixels more than faintly
  // opaque) and where its other drawing lies (frames, lines, fills: each
  // one's bounds), in the widget's coordinates.
  static QList<PaintedText> of(QWidget* widget, QList<QRectF>* pictures, QList<QRectF>* shapes = nullptr);

  QPaintEngine* paintEngine() const override;
  // Joins a run to the one before when it continues it on the same line
  // (a glyph from a fallback font, an ellipsis, is a run of its own).
  void add(PaintedText text);
  // Forgets the texts an opaque fill drew over: they do not show.
  void cover(const QRectF& area);
  void addPicture(const QRectF& ink) { pictures_.append(ink); }

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;

  QSize size_;
  int dpiX_;
  int dpiY_;
  qreal dpr_;
  std::unique_ptr<Engine> engine_;
  QList<PaintedText> texts_;
  QList<QRectF> pictures_;
  QList<QRectF> shapes_;
};
