#include "utils/common/grapheme_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Whether a character always begins between `before` and `at`, whatever came
// before them: both are ASCII or common CJK ideographs (no mark, joiner,
// regional indicator or Hangul jamo, whose breaks depend on their context),
// and they are not a CR LF pair.
bool alwaysBreaksBetween(QChar before, QChar at) {
  const auto plain = [](QChar c) { return c.unicode() < 0x80 || (c.unicode() >= 0x3400 && c.unicode() <= 0x9fff); };
  return plain(before) && plain(at) && !(before == u'\r' && at == u'\n');
}

// How far back unitsWithin looks for such a break before it reads the text
// from its start.
constexpr qsizetype kBreakLookBack = 64;

// Whether `at` falls between the halves of a surrogate pair. Qt's finder
// breaks there inside a run of an Indic script ("क😀"): such a break is
// no character's end.
bool splitsPair(QStringView text, qsizetype at) {
  return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

// The next character end after the finder's position, or -1 past the last.
qsizetype nextEnd(QStringView text, QTextBoundaryFinder& clusters) {
  qsizetype at = clusters.toNextBoundary();
  while (splitsPair(text, at)) at = clusters.toNextBoundary();
  return at;
}

// Whether `character` holds a surrogate that is not half of a pair (the
// finder may bind one to the marks after it).
bool holdsLoneSurrogate(QStringView character) {
  for (qsizetype i = 0; i < character.size(); ++i) {
    if (character[i].isHighSurrogate() && i + 1 < character.size() && character[i + 1].isLowSurrogate()) {
      ++i;
    } else if (character[i].isSurrogate()) {
      return true;
    }
  }
  return false;
}

// The units of `character` it keeps when fitted (GraphemeText::fitted): none
// of one that holds a lone surrogate.
qsizetype keptUnits(QStringView character) {
  if (holdsLoneSurrogate(character)) return 0;
  if (character.size() <= GraphemeText::kMaxUnitsPerCharacter) return character.size();
  qsizetype kept = 0;
  while (kept < GraphemeText::kMaxUnitsPerCharacter) {
    // Whole code points only: a surrogate pair is not split.
    const qsizetype next = kept + (character[kept].isHighSurrogate() ? 2 : 1);
    if (next > GraphemeText::kMaxUnitsPerCharacter) break;
    kept = next;
  }
  // A joiner would join what follows the cut to this character.
  if (character[kept - 1] == QChar(0x200d)) --kept;
  return kept;
}

}  // namespace

qsizetype GraphemeText::count(QStringView text) {
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
  qsizetype n = 0;
  while (nextEnd(text, clusters) >= 0) ++n;
  return n;
}

qsizetype GraphemeText::unitsWithin(QStringView text, qsizetype units) {
  if (units >= text.size()) return text.size();
  if (units <= 0) return 0;
  // Whether a character ends at `units` depends on the units before it back
  // to a break that holds whatever precedes it, and on the few after it: the
  // finder reads only those, which keeps a cut of megabytes cheap.
  qsizetype from = 0;
  for (qsizetype at = units; at > 0 && at > units - kBreakLookBack; --at) {
    if (alwaysBreaksBetween(text[at - 1], text[at])) {
      from = at;
      break;
    }
  }
  const QStringView around = text.sliced(from, std::min(text.size(), units + 8) - from);
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, around.data(), around.size());
  clusters.setPosition(units - from);
  qsizetype at = clusters.isAtBoundary() ? units - from : clusters.toPreviousBoundary();
  while (splitsPair(around, at)) at = clusters.toPreviousBoundary();
  return at < 0 ? from : from + at;
}

GraphemeText::Fitted GraphemeText::fitted(QStringView text, qsizetype position, qsizetype maxCharacters) {
  maxCharacters = std::max<qsizetype>(maxCharacters, 0);
  const qsizetype readable =
      maxCharacters >= text.size() ? text.size() : std::min(text.size(), maxCharacters * kMaxUnitsPerCharacter);
  const QStringView read = text.first(readable);
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, read.data(), read.size());
  Fitted out;
  out.text.reserve(read.size());
  out.position = -1;
  qsizetype start = 0;
  while (out.characters < maxCharacters && start < read.size()) {
    const qsizetype end = nextEnd(read, clusters);
    if (end <= start) break;
    const QStringView character = read.sliced(start, end - start);
    const qsizetype kept = keptUnits(character);
    if (position >= start && position < end) out.position = out.text.size() + std::min(position - start, kept);
    out.text += character.first(kept);
    if (kept > 0) ++out.characters;
    start = end;
  }
  out.whole = start == text.size();
  if (out.position < 0) out.position = out.text.size();
  return out;
}
