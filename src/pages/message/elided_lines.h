#pragma once

#include <QFont>
#include <QStringList>

// Breaks text into at most `maxLines` lines of `width` pixels in `font`,
// the last one elided when text remains. Line breaks in the text are kept.
namespace ElidedLines {
QStringList layout(const QString& text, const QFont& font, int width, int maxLines);
}
