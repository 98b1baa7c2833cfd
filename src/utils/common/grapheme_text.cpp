#include "utils/common/grapheme_text.h"

#include <QTextBoundaryFinder>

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
