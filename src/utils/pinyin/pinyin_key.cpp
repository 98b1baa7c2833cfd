#include "utils/pinyin/pinyin_key.h"

#include "utils/pinyin/pinyin_tables.h"

#include <QHash>
#include <QList>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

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
      const QList<uint> codes = QString::fromUtf16(w.word).toUcs4();
      for (uint c : codes) word.text.push_back(char32_t(c));
      word.syllables = QByteArray(w.syllables).split(' ');
      if (word.text.empty() || qsizetype(word.text.size()) != word.syllables.size()) continue;
      out[word.text.front()].append(word);
    }
    for (QList<Word>& list : out)
      std::stable_sort(list.begin(), list.end(),
                       [](const Word& a, const Word& b) { return a.text.size() > b.text.size(); });
    return out;
  }();
  return table;
}

// One unit of the name: a character with its reading (nullptr: passes through).
struct Piece {
  char32_t code;
  const char* reading;
};

std::vector<Piece> readPieces(const QString& name) {
  std::vector<char32_t> chars;
  chars.reserve(name.size());
  const QList<uint> ucs4 = name.toUcs4();
  for (uint c : ucs4) chars.push_back(PinyinKey::simplified(char32_t(c)));

  std::vector<Piece> pieces;
  pieces.reserve(chars.size());
  const auto& words = wordsByFirst();
  for (std::size_t i = 0; i < chars.size();) {
    bool matched = false;
    if (const auto it = words.constFind(chars[i]); it != words.constEnd()) {
      for (const Word& word : *it) {
        if (i + word.text.size() > chars.size()) continue;
        if (!std::equal(word.text.begin(), word.text.end(), chars.begin() + qsizetype(i))) continue;
        for (std::size_t k = 0; k < word.text.size(); ++k) {
          // The word table lives for the whole process.
          pieces.push_back({chars[i + k], word.syllables[qsizetype(k)].constData()});
        }
        i += word.text.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    pieces.push_back({chars[i], PinyinKey::reading(chars[i])});
    ++i;
  }
  return pieces;
}

void appendCode(QString& out, char32_t code) {
  if (QChar::requiresSurrogates(code)) {
    out.append(QChar(QChar::highSurrogate(code)));
    out.append(QChar(QChar::lowSurrogate(code)));
  } else {
    out.append(QChar(char16_t(code)));
  }
}

QString initialsOf(const std::vector<Piece>& pieces) {
  QString out;
  out.reserve(qsizetype(pieces.size()));
  for (const Piece& p : pieces) {
    if (p.reading && *p.reading)
      out.append(QLatin1Char(p.reading[0]));
    else
      appendCode(out, p.code);
  }
  return out;
}

QString fullOf(const std::vector<Piece>& pieces) {
  QString out;
  out.reserve(qsizetype(pieces.size()) * 4);
  for (const Piece& p : pieces) {
    if (p.reading)
      out.append(QLatin1String(p.reading));
    else
      appendCode(out, p.code);
  }
  return out;
}

}  // namespace

char32_t PinyinKey::simplified(char32_t code) {
  const auto* begin = PinyinTables::kSimplified;
  const auto* end = begin + PinyinTables::kSimplifiedCount;
  const auto* it = std::lower_bound(begin, end, code, [](const PinyinTables::CharMapping& m, char32_t c) {
    return m.traditional < c;
  });
  return it != end && it->traditional == code ? it->simplified : code;
}

const char* PinyinKey::reading(char32_t code) {
  if (code < 0x3000) return nullptr;  // no Chinese character below the CJK blocks
  const auto* begin = PinyinTables::kReadings;
  const auto* end = begin + PinyinTables::kReadingCount;
  const auto* it = std::lower_bound(begin, end, code, [](const PinyinTables::CharReading& r, char32_t c) {
    return r.code < c;
  });
  return it != end && it->code == code ? PinyinTables::kSyllables + it->syllable : nullptr;
}

QString PinyinKey::initials(const QString& name) { return initialsOf(readPieces(name)); }

QString PinyinKey::full(const QString& name) { return fullOf(readPieces(name)); }

QString PinyinKey::of(const QString& name) {
  const std::vector<Piece> pieces = readPieces(name);
  return initialsOf(pieces) + fullOf(pieces);
}
