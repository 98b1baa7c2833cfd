/*
 * Fits a text to a width by trying the font one pixel smaller at a time, and cuts the text only
 * when the smallest size is still too wide. Painting views get the font and the shown text back as
 * a Line, which FittedLine caches; labels are set up directly, with Eliding doing the cut and the
 * tooltip. Fonts must be sized in pixels, since one sized in points reports a pixel size of -1.
 */
#include "widgets/style/text_fitting.h"

#include "widgets/style/eliding.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// A font already below the limit is its own smallest: 16 may go down to 12, but 10 stays 10.
int smallestSize(const QFont& font) { return std::min(font.pixelSize(), TextFitting::kSmallestPx); }

// Measured as a label lays a line out: the advance rounded up.
bool fitsOneLine(const QFont& font, const QString& text, qreal width) {
  return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) <= width;
}

// Wrapped at word boundaries; a word longer than the width stays one line
// that is too wide.
bool fitsWrapped(const QFont& font, const QString& text, int width, int height) {
  const QRect wrapped = QFontMetrics(font).boundingRect(QRect(0, 0, width, height * 4), Qt::TextWordWrap, text);
  return wrapped.width() <= width && wrapped.height() <= height;
}

}  // namespace

QFont TextFitting::shrunk(QFont font, const QString& text, qreal width) {
  const int smallest = smallestSize(font);
  while (font.pixelSize() > smallest && !fitsOneLine(font, text, width)) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

TextFitting::Line TextFitting::line(const QFont& font, const QString& text, int width) {
  Line out{shrunk(font, text, width), {}, false};
  out.shown = QFontMetrics(out.font).elidedText(text, Qt::ElideRight, width);
  out.cut = out.shown != text;
  return out;
}

// The width starts at -1, so the first call with a real width computes the line. The reference
// points into this object and its content changes with the next call that differs.
const TextFitting::Line& TextFitting::FittedLine::of(const QFont& font, const QString& text, int width) {
  if (width != width_ || text != text_ || font != font_) {
    font_ = font;
    text_ = text;
    width_ = width;
    line_ = line(font, text, width);
  }
  return line_;
}

void TextFitting::setLabel(QLabel* label, const QString& text, const QFont& font, int width) {
  // The margin must be set before the text, because Eliding measures the label's contents rect. Of
  // a width of 100 the text gets 94.
  label->setContentsMargins(0, 0, kLabelGap, 0);
  label->setFont(shrunk(font, text, width - kLabelGap));
  Eliding::setText(label, text);
}

void TextFitting::setWrappingLabel(QLabel* label, const QString& text, const QFont& font, int width, int height) {
  label->setContentsMargins(0, 0, kLabelGap, 0);
  const int room = width - kLabelGap;
  QFont sized = font;
  // Size comes before line count: from 14, a text that wraps within `height` at 13 is taken at 13,
  // even if it would fit one line at 12.
  for (int px = font.pixelSize(); px >= smallestSize(font); --px) {
    sized.setPixelSize(px);
    const bool oneLine = fitsOneLine(sized, text, room);
    if (oneLine || fitsWrapped(sized, text, room, height)) {
      label->setFont(sized);
      label->setWordWrap(!oneLine);
      // Also removes the cutting a former text may have left on this label.
      Eliding::setWholeText(label, text);
      return;
    }
  }
  // Nothing fitted, so `sized` is now at the smallest size. Wrapping goes off because the cut is
  // made for a single line.
  label->setFont(sized);
  label->setWordWrap(false);
  Eliding::setText(label, text);
}
