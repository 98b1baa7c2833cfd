// Text entered into a length-limited field, or cut for the console: whatever
// the units (lone surrogates, runs of marks, joiners, flags), a fitted text
// keeps at most its characters of a few units each, read no further than
// they reach, never half a surrogate pair; a cut read near its place never
// splits a pair and ends where a reading from the start says a character
// ends.
#include "chunked_input.h"
#include "utils/common/grapheme_text.h"

#include <QList>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const qsizetype maxCharacters = input.integralInRange<qsizetype>(0, 40);
  const qsizetype cut = input.integralInRange<qsizetype>(0, 2000);
  const std::string bytes = input.remainingBytesAsString();
  // The bytes as UTF-16 units, any of them.
  const QString text(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
  const qsizetype position = text.isEmpty() ? 0 : cut % (text.size() + 1);

  const GraphemeText::Fitted fitted = GraphemeText::fitted(text, position, maxCharacters);
  FUZZ_CHECK(fitted.characters <= maxCharacters);
  FUZZ_CHECK(fitted.text.size() <= maxCharacters * GraphemeText::kMaxUnitsPerCharacter);
  FUZZ_CHECK(fitted.position >= 0 && fitted.position <= fitted.text.size());
  for (qsizetype i = 0; i < fitted.text.size(); ++i) {
    const QChar c = fitted.text[i];
    if (c.isHighSurrogate()) {
      FUZZ_CHECK(i + 1 < fitted.text.size() && fitted.text[i + 1].isLowSurrogate());
      ++i;
    } else {
      FUZZ_CHECK(!c.isLowSurrogate());
    }
  }
  // Whole: more room changes nothing.
  if (fitted.whole) FUZZ_CHECK(GraphemeText::fitted(text, position, maxCharacters + 1).text == fitted.text);

  const qsizetype units = std::min(cut, text.size());
  const qsizetype within = GraphemeText::unitsWithin(text, units);
  FUZZ_CHECK(within >= 0 && within <= units);
  FUZZ_CHECK(
      !(within > 0 && within < text.size() && text[within - 1].isHighSurrogate() && text[within].isLowSurrogate()));
  // Qt tailors the breaks of Indic and other scripts by the run of text they
  // stand in, however long: the cut read near its place is compared with a
  // reading from the start on texts of scripts it does not tailor.
  const QList<uint> codePoints = text.toUcs4();
  const bool untailored = std::all_of(codePoints.begin(), codePoints.end(), [](uint c) {
    const QChar::Script script = QChar::script(char32_t(c));
    return script == QChar::Script_Common || script == QChar::Script_Inherited || script == QChar::Script_Latin ||
           script == QChar::Script_Han || script == QChar::Script_Hangul || script == QChar::Script_Unknown;
  });
  if (untailored) {
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype boundary = 0;
    for (qsizetype at = clusters.toNextBoundary(); at >= 0 && at <= units; at = clusters.toNextBoundary()) {
      if (!(text[at - 1].isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())) boundary = at;
    }
    FUZZ_CHECK(within == boundary);
  }
  return 0;
}
