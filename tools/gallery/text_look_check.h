#pragma once

#include "gallery/layout_check.h"
#include "widgets/style/text_fitting.h"

#include <QList>

class QColor;
class QWidget;

// How a shown text reads: against what lies behind it (its contrast, from
// the window's own picture) and at what size.
//
// Contrast: a text whose colour stands less than 3:1 from the colour most of
// its box shows behind it (WCAG's ratio of relative luminances) is a finding;
// the placeholder of an empty field and the text of a disabled control are
// dim on purpose and not read. A text drawn in another theme's colours on
// this one's ground falls below it (the sign-in window's grey on a dark
// dialog). Where both colours are the theme's own design colours (its colour
// table, the fixed price and accent colours), a pair below 3:1 is the
// design's: named apart, not a finding.
//
// Size: no text is drawn smaller than kSmallestTextPx, the smallest a text
// shrunk to fit takes (TextFitting::kSmallestPx); a text without room for it is
// cut with "…" and shown whole on hover (Eliding). Marks of one or two
// characters (a badge's letter) are read at their own size, and so are the
// texts of a view whose design draws them smaller (StyleText::markSmallByDesign):
// named apart, by the view's class, not a finding.
namespace TextLookCheck {

inline constexpr int kSmallestTextPx = TextFitting::kSmallestPx;
inline constexpr double kLeastContrast = 3.0;

double contrast(const QColor& text, const QColor& ground);

// `designPairs`, where given, gets the texts below 3:1 whose colour and
// ground are both the theme's own design colours, and the texts small by
// design: kept as designed.
QList<LayoutCheck::Finding> inspect(QWidget* root, QList<LayoutCheck::Finding>* designPairs = nullptr);

}  // namespace TextLookCheck
