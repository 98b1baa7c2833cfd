#include "utils/common/grapheme_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

qsizetype GraphemeText::count(QStringView text) {
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
  qsizetype n = 0;
  while (clusters.toNextBoundary() >= 0) ++n;
  return n;
}

qsizetype GraphemeText::unitsOf(QStringView text, qsizetype characters) {
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
  qsizetype end = 0;
  for (qsizetype n = 0; n < characters; ++n) {
    const qsizetype next = clusters.toNextBoundary();
    if (next < 0) break;
    end = next;
  }
  return end;
}

qsizetype GraphemeText::unitsWithin(QStringView text, qsizetype units) {
  if (units >= text.size()) return text.size();
  if (units <= 0) return 0;
  // Whether a character ends at `units` depends on the few units around it
  // only: the finder reads no further, which keeps a cut of megabytes cheap.
  const QStringView around = text.first(std::min(text.size(), units + 8));
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, around.data(), around.size());
  clusters.setPosition(units);
  if (clusters.isAtBoundary()) return units;
  const qsizetype before = clusters.toPreviousBoundary();
  return before < 0 ? 0 : before;
}
