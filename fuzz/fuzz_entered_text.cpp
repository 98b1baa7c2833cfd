// Text entered into a length-limited field, or cut for the console: whatever
// the units (lone surrogates, runs of marks, joiners, flags), a fitted text
// keeps at most its characters of a few units each, read no further than
// they reach, and a cut read near its place ends where a reading from the
// start says a character ends.
#include "chunked_input.h"
#include "utils/common/grapheme_text.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const qsizetype maxCharacters = input.ConsumeIntegralInRange<qsizetype>(0, 40);
  const qsizetype cut = input.ConsumeIntegralInRange<qsizetype>(0, 2000);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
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
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  qsizetype boundary = 0;
  for (qsizetype at = clusters.toNextBoundary(); at >= 0 && at <= units; at = clusters.toNextBoundary()) boundary = at;
  FUZZ_CHECK(GraphemeText::unitsWithin(text, units) == boundary);
  return 0;
}
