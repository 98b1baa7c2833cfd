#pragma once

#include <QFont>
#include <QtGlobal>

class QLabel;
class QString;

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

// Shows `text` in `label`, a box `width` wide with a value or a field after
// it: kLabelGap clear of it, in `font` shrunk to fit (as above), and cut with
// "…", whole on hover, where even the smallest size does not fit.
void setLabel(QLabel* label, const QString& text, const QFont& font, int width);

// The same for a label `width` x `height` that may take more lines: at each
// size, from the font's own down, the text stays on one line where it fits
// there and wraps onto more within `height` where that fits instead.
void setWrappingLabel(QLabel* label, const QString& text, const QFont& font, int width, int height);

}  // namespace TextFitting
