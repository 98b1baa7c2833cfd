#include "utils/common/grapheme_text.h"

#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

namespace {

QString marks(int n) { return QString(n, QChar(0x0301)); }

// The largest character boundary at or before `units`, read from the start.
qsizetype boundaryAtOrBefore(const QString& text, qsizetype units) {
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  qsizetype last = 0;
  for (qsizetype at = clusters.toNextBoundary(); at >= 0 && at <= units; at = clusters.toNextBoundary()) last = at;
  return last;
}

}  // namespace

// A character keeps at most a few units: the marks past them are left out,
// never half a surrogate pair, and a joiner is not left last; whole
// sequences of that size stay as they are. The limit counts what is kept,
// the position moves with what is left out before it, and a text is read no
// further than the limit's characters of that size reach.
TEST(GraphemeTextTest, AnEnteredTextKeepsAFewUnitsACharacterUpToTheLimit) {
  const QString woman = QStringLiteral("👩");
  const QString joiner(QChar(0x200d));
  const QString tremolo = QString::fromUcs4(U"\U0001D167");  // a combining mark beyond the basic plane
  const struct {
    const char* what;
    QString text;
    qsizetype position;
    qsizetype maxCharacters;
    QString kept;
    qsizetype keptPosition;
    qsizetype characters;
    bool whole;
  } cases[] = {
      {"a letter under 32,767 marks", u'a' + marks(32767), 32768, 20, u'a' + marks(15), 16, 1, false},
      {"a letter under 15 marks", u'a' + marks(15) + u'b', 17, 20, u'a' + marks(15) + u'b', 17, 2, true},
      {"the caret after marks left out", u'a' + marks(20) + QStringLiteral("bc"), 22, 20,
       u'a' + marks(15) + QStringLiteral("bc"), 17, 3, true},
      {"the caret among marks left out", u'a' + marks(20), 18, 20, u'a' + marks(15), 16, 1, true},
      {"letters under 100 marks each: read as far as 3 characters of 16 units", (u'b' + marks(100)).repeated(5), 0, 3,
       u'b' + marks(15), 0, 1, false},
      {"a family of four", QStringLiteral("👨‍👩‍👧‍👦"), 0, 20,
       QStringLiteral("👨‍👩‍👧‍👦"), 0, 1, true},
      {"a subdivision flag", QStringLiteral("🏴󠁧󠁢󠁥󠁮󠁧󠁿"), 0, 20,
       QStringLiteral("🏴󠁧󠁢󠁥󠁮󠁧󠁿"), 0, 1, true},
      {"a chain of 11 joined emoji loses its tail and the joiner before it", (woman + joiner).repeated(10) + woman, 0,
       20, (woman + joiner).repeated(4) + woman, 0, 1, true},
      {"a mark beyond the basic plane past the units", u'a' + marks(14) + tremolo + marks(1), 0, 20, u'a' + marks(14),
       0, 1, true},
      {"lone surrogates", QStringLiteral("a") + QChar(0xd800) + u'b' + QChar(0xdc00), 3, 20, QStringLiteral("ab"), 2, 2,
       true},
      {"an emoji after a Devanagari letter", QStringLiteral("क😀x"), 3, 20, QStringLiteral("क😀x"), 3, 3, true},
      {"a lone surrogate bound to a joiner", QStringLiteral("ab") + QChar(0xd83d) + QChar(0x200d) + u'c', 5, 20,
       QStringLiteral("abc"), 3, 3, true},
      {"past the limit", QStringLiteral("abcdef"), 5, 3, QStringLiteral("abc"), 3, 3, false},
      {"at the limit", QStringLiteral("a😀c"), 3, 3, QStringLiteral("a😀c"), 3, 3, true},
      {"Chinese", QStringLiteral("银行名称"), 2, 3, QStringLiteral("银行名"), 2, 3, false},
      {"nothing", QString(), 0, 20, QString(), 0, 0, true},
      {"no room", QStringLiteral("ab"), 1, 0, QString(), 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GraphemeText::Fitted fitted = GraphemeText::fitted(c.text, c.position, c.maxCharacters);
    EXPECT_EQ(fitted.text, c.kept);
    EXPECT_EQ(fitted.position, c.keptPosition);
    EXPECT_EQ(fitted.characters, c.characters);
    EXPECT_EQ(GraphemeText::count(fitted.text), c.characters);
    EXPECT_EQ(fitted.whole, c.whole);
  }
}

// A cut reads only the text near it, yet ends where a reading from the start
// says a character ends, at every unit of texts whose breaks depend on what
// comes before (flags pair their halves, joiners and marks bind, CR LF is
// one character).
TEST(GraphemeTextTest, ACutEndsWhereAReadingFromTheStartSaysACharacterEnds) {
  const QString texts[] = {
      QStringLiteral("ab") + QStringLiteral("🇭🇰🇨🇳🇺🇸🇬🇧").repeated(10) + QStringLiteral("cd"),
      QString(100, u'x') + QStringLiteral("🇭🇰🇨🇳🇺") + QStringLiteral("e\u0301\r\n中文") + u'a' + marks(200) +
          QStringLiteral("👨‍👩‍👧‍👦ok"),
      QStringLiteral("\u1100\u1161\u11a8\u1100\u1100\u1161") + QString(70, u'y') + QStringLiteral("\r\n\r\n"),
      QStringLiteral("中文") + QStringLiteral("🇭🇰").repeated(40) + QStringLiteral("中\u0301文"),
  };
  for (const QString& text : texts) {
    for (qsizetype units = 0; units <= text.size(); ++units) {
      ASSERT_EQ(GraphemeText::unitsWithin(text, units), boundaryAtOrBefore(text, units))
          << "at " << units << " of " << text.toStdString();
    }
  }
  // In a run of an Indic script Qt's finder breaks between any two units,
  // the halves of an emoji or a flag's too: a cut never does.
  const QString indic = QStringLiteral("नमस्ते😀🇭🇰क😀");
  for (qsizetype units = 0; units <= indic.size(); ++units) {
    const qsizetype cut = GraphemeText::unitsWithin(indic, units);
    EXPECT_LE(cut, units);
    EXPECT_FALSE(cut > 0 && indic[cut - 1].isHighSurrogate()) << "at " << units;
  }
  EXPECT_EQ(GraphemeText::count(QStringLiteral("क😀")), 2);
}
