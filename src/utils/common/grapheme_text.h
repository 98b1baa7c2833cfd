#pragma once

#include <QStringView>

// Texts measured in characters as the user sees them (grapheme clusters): an
// emoji of two UTF-16 units, a flag, a letter with its combining accents are
// one character each, and a text is cut only between them.
namespace GraphemeText {

// The number of characters of `text`.
qsizetype count(QStringView text);
// The length in UTF-16 units of the first `characters` characters of `text`
// (all of it when it has no more).
qsizetype unitsOf(QStringView text, qsizetype characters);
// The length in UTF-16 units of the whole characters that begin `text` and
// end within its first `units` units (all of it when it is no longer).
qsizetype unitsWithin(QStringView text, qsizetype units);

}  // namespace GraphemeText
