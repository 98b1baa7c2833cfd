/*
 * Turns a name into the first letters of its readings, its full readings, or both in a row.
 * readPieces folds each code point to its simplified form, then takes readings from the word table
 * where a word matches and from the single-character lookup elsewhere. The public methods measure
 * those pieces, allocate the exact length and fill it. The lookup tables are built on first use
 * and only read afterwards; building the direct table calls wordsByFirst, so that function must
 * not call back into directTable.
 */
#include "utils/pinyin/pinyin_key.h"

#include "utils/pinyin/pinyin_tables.h"

#include <QHash>
#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Both members have the same length: syllables[k] is the reading of text[k].
struct Word {
  std::u32string text;
  QList<QByteArray> syllables;
};

// Words by their first character, longest first.
const QHash<char32_t, QList<Word>>& wordsByFirst() {
  static const QHash<char32_t, QList<Word>> table = [] {
    QHash<char32_t, QList<Word>> out;
    for (std::size_t i = 0; i < PinyinTables::kWordCount; ++i) {
      const PinyinTables::WordReading& w = PinyinTables::kWords[i];
      Word word;
      // The text is stored as the table spells it, but readPieces compares it with characters
      // already simplified, so a word matches only if it is spelled in that form.
      const QList<uint> codes = QString::fromUtf16(w.word).toUcs4();
      for (uint c : codes) word.text.push_back(char32_t(c));
      word.syllables = QByteArray(w.syllables).split(' ');
      // readPieces indexes the syllables by character position, so an entry whose counts differ is
      // left out; two characters with three syllables would be dropped here.
      if (word.text.empty() || qsizetype(word.text.size()) != word.syllables.size()) continue;
      out[word.text.front()].append(word);
    }
    // readPieces takes the first word that fits, so a longer word has to come before a shorter one
    // that begins it. The stable sort keeps the table's order among words of equal length.
    for (QList<Word>& list : out)
      std::stable_sort(list.begin(), list.end(),
                       [](const Word& a, const Word& b) { return a.text.size() > b.text.size(); });
    return out;
  }();
  return table;
}

// The generated tables are sorted lists searched by halving; names are
// almost all made of the main CJK blocks, so those get a table indexed by the
// code point itself, filled once from the generated lists.
constexpr char32_t kDirectFirst = 0x3000;
constexpr char32_t kDirectEnd = 0xA000;
// A separate marker is needed because 0 is a usable offset, that of the first syllable in
// kSyllables.
constexpr std::uint32_t kNoReading = 0xFFFFFFFFu;

struct DirectTable {
  std::vector<std::uint32_t> reading;  // syllable offset, or kNoReading
  std::vector<char32_t> simplified;    // the simplified form, the code itself when none
  std::vector<bool> startsWord;        // first character of a word-table word
  bool wordStartsOutside = false;      // some word starts outside the direct range
};

// The end is exclusive, which matches the 0xA000 - 0x3000 = 28672 entries of each direct list;
// callers subtract kDirectFirst only after this check.
bool inDirectRange(char32_t code) { return code >= kDirectFirst && code < kDirectEnd; }

const DirectTable& directTable() {
  static const DirectTable table = [] {
    DirectTable t;
    const std::size_t size = kDirectEnd - kDirectFirst;
    t.reading.assign(size, kNoReading);
    t.simplified.resize(size);
    // Each code starts out mapped to itself, so the loop over kSimplified has to come afterwards
    // to overwrite the ones with another form.
    for (std::size_t i = 0; i < size; ++i) t.simplified[i] = kDirectFirst + char32_t(i);
    t.startsWord.assign(size, false);
    for (std::size_t i = 0; i < PinyinTables::kReadingCount; ++i) {
      const PinyinTables::CharReading& r = PinyinTables::kReadings[i];
      if (inDirectRange(r.code)) t.reading[r.code - kDirectFirst] = r.syllable;
    }
    for (std::size_t i = 0; i < PinyinTables::kSimplifiedCount; ++i) {
      const PinyinTables::CharMapping& m = PinyinTables::kSimplified[i];
      if (inDirectRange(m.traditional)) t.simplified[m.traditional - kDirectFirst] = m.simplified;
    }
    for (auto it = wordsByFirst().constBegin(); it != wordsByFirst().constEnd(); ++it) {
      if (inDirectRange(it.key()))
        t.startsWord[it.key() - kDirectFirst] = true;
      else
        t.wordStartsOutside = true;
    }
    return t;
  }();
  return table;
}

// The halving needs kSimplified in ascending order of traditional; a code without an entry comes
// back unchanged.
char32_t searchSimplified(char32_t code) {
  const auto* begin = PinyinTables::kSimplified;
  const auto* end = begin + PinyinTables::kSimplifiedCount;
  const auto* it = std::lower_bound(begin, end, code,
                                    [](const PinyinTables::CharMapping& m, char32_t c) { return m.traditional < c; });
  return it != end && it->traditional == code ? it->simplified : code;
}

const char* searchReading(char32_t code) {
  if (code < 0x3000) return nullptr;  // no Chinese character below the CJK blocks
  const auto* begin = PinyinTables::kReadings;
  const auto* end = begin + PinyinTables::kReadingCount;
  const auto* it =
      std::lower_bound(begin, end, code, [](const PinyinTables::CharReading& r, char32_t c) { return r.code < c; });
  return it != end && it->code == code ? PinyinTables::kSyllables + it->syllable : nullptr;
}

const QList<Word>* wordsStartingWith(char32_t code) {
  const DirectTable& t = directTable();
  // Skips the hash lookup when it cannot succeed. Inside the direct range the answer is per
  // character; outside it, one flag covers all codes, so a true flag still needs the lookup below.
  if (inDirectRange(code) ? !t.startsWord[code - kDirectFirst] : !t.wordStartsOutside) return nullptr;
  const auto it = wordsByFirst().constFind(code);
  // The pointer leads into the static table, which is not changed once built, so it stays valid
  // after the return.
  return it == wordsByFirst().constEnd() ? nullptr : &*it;
}

// One unit of the name: a character with its reading (nullptr: passes through).
struct Piece {
  char32_t code;
  // An empty reading is not the same as nullptr: the character itself then goes into the initials,
  // but adds nothing to the full form.
  const char* reading;
};

// Names are short: both buffers stay on the stack.
using Codes = QVarLengthArray<char32_t, 32>;
using Pieces = QVarLengthArray<Piece, 32>;

// Works in two passes, so that a word is compared with characters that are all simplified already.
// The second pass goes left to right and does not revisit a choice: a two-character word matched
// at 0 yields two pieces and the search resumes at 2.
Pieces readPieces(const QString& name) {
  Codes chars;
  const qsizetype length = name.size();
  const QChar* text = name.constData();
  for (qsizetype i = 0; i < length; ++i) {
    char32_t code = text[i].unicode();
    if (QChar::isSurrogate(code)) {
      // A lone half of a pair stands for the replacement character.
      if (QChar::isHighSurrogate(code) && i + 1 < length && text[i + 1].isLowSurrogate())
        code = QChar::surrogateToUcs4(char16_t(code), text[++i].unicode());
      else
        code = QChar::ReplacementCharacter;
    }
    chars.append(PinyinKey::simplified(code));
  }

  Pieces pieces;
  const qsizetype count = chars.size();
  for (qsizetype i = 0; i < count;) {
    bool matched = false;
    if (const QList<Word>* words = wordsStartingWith(chars[i])) {
      for (const Word& word : *words) {
        const qsizetype size = qsizetype(word.text.size());
        // A word longer than the rest of the name is passed over, not a reason to stop, since the
        // shorter ones after it may still fit.
        if (i + size > count) continue;
        if (!std::equal(word.text.begin(), word.text.end(), chars.begin() + i)) continue;
        for (qsizetype k = 0; k < size; ++k) {
          // The word table lives for the whole process.
          pieces.append({chars[i + k], word.syllables[k].constData()});
        }
        i += size;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    pieces.append({chars[i], PinyinKey::reading(chars[i])});
    ++i;
  }
  return pieces;
}

// Must agree with writeCode, because the buffers are sized from this count: U+4E2D takes 1 unit,
// U+20000 takes 2.
qsizetype codeUnits(char32_t code) { return QChar::requiresSurrogates(code) ? 2 : 1; }

QChar* writeCode(QChar* out, char32_t code) {
  if (QChar::requiresSurrogates(code)) {
    *out++ = QChar(QChar::highSurrogate(code));
    *out++ = QChar(QChar::lowSurrogate(code));
  } else {
    *out++ = QChar(char16_t(code));
  }
  return out;
}

// Has to count exactly what writeInitials writes, under the same condition; the string is
// allocated uninitialized from this number, so a difference would overrun it or leave garbage at
// its end.
qsizetype initialsLength(const Pieces& pieces) {
  qsizetype n = 0;
  for (const Piece& p : pieces) n += p.reading && *p.reading ? 1 : codeUnits(p.code);
  return n;
}

// Bound to writeFull in the same way; here an empty reading counts 0 units.
qsizetype fullLength(const Pieces& pieces) {
  qsizetype n = 0;
  for (const Piece& p : pieces) n += p.reading ? qsizetype(std::strlen(p.reading)) : codeUnits(p.code);
  return n;
}

// Returns the position after the last unit written, so that another writer can carry on from
// there.
QChar* writeInitials(QChar* out, const Pieces& pieces) {
  for (const Piece& p : pieces) {
    if (p.reading && *p.reading)
      *out++ = QLatin1Char(p.reading[0]);
    else
      out = writeCode(out, p.code);
  }
  return out;
}

QChar* writeFull(QChar* out, const Pieces& pieces) {
  for (const Piece& p : pieces) {
    if (!p.reading) {
      out = writeCode(out, p.code);
      continue;
    }
    for (const char* c = p.reading; *c; ++c) *out++ = QLatin1Char(*c);
  }
  return out;
}

}  // namespace

char32_t PinyinKey::simplified(char32_t code) {
  if (inDirectRange(code)) return directTable().simplified[code - kDirectFirst];
  return searchSimplified(code);
}

const char* PinyinKey::reading(char32_t code) {
  if (inDirectRange(code)) {
    const std::uint32_t offset = directTable().reading[code - kDirectFirst];
    // The result points at a zero-terminated syllable inside the shared text, which callers read
    // up to its end and do not free.
    return offset == kNoReading ? nullptr : PinyinTables::kSyllables + offset;
  }
  return searchReading(code);
}

QString PinyinKey::initials(const QString& name) {
  const Pieces pieces = readPieces(name);
  QString out(initialsLength(pieces), Qt::Uninitialized);
  writeInitials(out.data(), pieces);
  return out;
}

QString PinyinKey::full(const QString& name) {
  const Pieces pieces = readPieces(name);
  QString out(fullLength(pieces), Qt::Uninitialized);
  writeFull(out.data(), pieces);
  return out;
}

QString PinyinKey::of(const QString& name) {
  const Pieces pieces = readPieces(name);
  // The two forms follow each other without a separator: readings "zhong" and "guo" give "zg" and
  // then "zhongguo", 2 + 8 = 10 units.
  QString out(initialsLength(pieces) + fullLength(pieces), Qt::Uninitialized);
  writeFull(writeInitials(out.data(), pieces), pieces);
  return out;
}
