#pragma once

#include <QFont>
#include <QString>

// Label texts differ in length between the languages while their boxes keep
// the widths the forms give: a text too wide for its box is drawn a few
// pixel sizes smaller (down to kMinPx) rather than cut.
namespace EntryTextFit {

inline constexpr int kMinPx = 10;

// `base` at the largest pixel size (at most its own) at which `text` fits `width`.
QFont fitted(QFont base, const QString& text, qreal width);

}  // namespace EntryTextFit
