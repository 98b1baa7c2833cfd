#pragma once

#include <QString>
#include <QStringView>

// Texts measured in characters as the user sees them (grapheme clusters): an
// emoji of two UTF-16 units, a flag, a letter with its combining accents are
// one character each, and a text is cut only between them.
namespace GraphemeText {

// The most UTF-16 units one character of an entered text keeps: a letter
// with up to 15 accents, a flag, any emoji sequence. A length limit counts
// characters, so without this bound one letter under thousands of marks
// counted as one, and a field of 20 characters held 32,757 units.
inline constexpr qsizetype kMaxUnitsPerCharacter = 16;

// The number of characters of `text`.
qsizetype count(QStringView text);
// The length in UTF-16 units of the whole characters that begin `text` and
// end within its first `units` units (all of it when it is no longer).
qsizetype unitsWithin(QStringView text, qsizetype units);

// An entered text as a field keeps it (fitted).
struct Fitted {
  QString text;
  qsizetype position = 0;    // the position given, moved with what was left out before it
  qsizetype characters = 0;  // the characters `text` holds
  bool whole = false;        // nothing past the limit was left out (only marks, broken characters)
};
// The first `maxCharacters` characters of `text`, each cut to its code points
// within kMaxUnitsPerCharacter units (the marks past them are left out, and a
// joiner left last with them); a character holding a lone surrogate is left
// out whole. Reads no further than `maxCharacters` characters of
// kMaxUnitsPerCharacter units reach: a paste of megabytes costs what the
// field can keep.
Fitted fitted(QStringView text, qsizetype position, qsizetype maxCharacters);

}  // namespace GraphemeText
