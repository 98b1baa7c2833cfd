#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>

class QLabel;

// How a text meets the room a view gives it, one rule for every view: a text
// too long for its box (a translation longer than the one the box was made
// for) is drawn a few pixel sizes smaller, never below kSmallestPx, and where
// it does not fit even there it is cut with "…" and shown whole on hover
// (Eliding). A label keeps kLabelGap clear of the value or field beside it.
namespace TextFitting {

inline constexpr int kSmallestPx = 12;
inline constexpr int kLabelGap = 6;

// `font` at the largest pixel size, from its own down to kSmallestPx (or its
// own where that is smaller), at which `text` fits `width` on one line; the
// smallest of them where none does.
QFont shrunk(QFont font, const QString& text, qreal width);

// A text drawn on one line of a box: its font, shrunk to fit, and the text
// as shown there, whole or cut with "…".
struct Line {
  QFont font;
  QString shown;
  bool cut = false;  // then shown whole on hover
};
// `text` in a box `width` wide: `font` shrunk (as above) and the text cut
// where even the smallest size does not fit.
Line line(const QFont& font, const QString& text, int width);

// The line of a view that paints its text: worked out again only when the
// text, the font or the width changed, not at each paint.
class FittedLine {
 public:
  const Line& of(const QFont& font, const QString& text, int width);

 private:
  QFont font_;
  QString text_;
  int width_ = -1;
  Line line_;
};

// Shows `text` in `label`, a box `width` wide with a value or a field after
// it: kLabelGap clear of it, in `font` shrunk to fit (as above), and cut with
// "…", whole on hover, where even the smallest size does not fit.
void setLabel(QLabel* label, const QString& text, const QFont& font, int width);

// The same for a label `width` x `height` that may take more lines: at each
// size, from the font's own down, the text stays on one line where it fits
// there and wraps onto more within `height` where that fits instead.
void setWrappingLabel(QLabel* label, const QString& text, const QFont& font, int width, int height);

}  // namespace TextFitting
