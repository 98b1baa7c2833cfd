/*
 * Rolls all the randomness of a picture once, so painting only replays stored values. Characters
 * are laid from left to right, then the run is centred or narrowed, and the dots follow.
 */
#include "widgets/check_code/jw_check_code_layout.h"

#include <QFontMetricsF>

JWCheckCodeLayout JWCheckCodeLayout::build(const QString& code, int dotCount, int width, int height,
                                           QRandomGenerator* random) {
  JWCheckCodeLayout layout;
  qreal sum = 0;
  for (const QChar c : code) {
    Character character;
    character.text = QString(c);
    // bounded(9) gives 0 to 8, so weights run from 100 to 900; sizes below run from 16 to 20.
    character.font.setWeight(QFont::Weight(100 * (1 + random->bounded(9))));
    character.font.setPixelSize(kLargestSize - random->bounded(kSizeSpread + 1));
    character.color = QColor::fromRgba(kTextColor);
    const QFontMetricsF metrics(character.font);
    // With height 28 and a font 24 high, draws of 0 to 24 end at the top and 25 to 27 give 1 to 3.
    const qreal y = random->bounded(qMax(1, height)) - metrics.height();
    character.y = y < 0 ? 0 : y;
    character.x = sum;
    sum += metrics.horizontalAdvance(character.text) + kCharacterGap;
    layout.painterData.append(character);
  }
  layout.offsetX = (width - sum) / 2;
  const qreal run = sum - kCharacterGap;
  // A run of 72.5 in a width of 58 gives a scale of 0.8, starting at the left edge.
  if (width > 0 && run > width) {
    layout.scaleX = width / run;
    layout.offsetX = 0;
  }

  for (int i = 0; i < dotCount; ++i) {
    Dot dot;
    // Separate statements fix the order of the draws, which function arguments would not.
    const int red = random->bounded(255);
    const int green = random->bounded(255);
    const int blue = random->bounded(255);
    dot.color = QColor(red, green, blue);
    dot.x = random->bounded(qMax(1, width - kDotMargin));
    dot.y = random->bounded(qMax(1, height - kDotMargin));
    dot.dotWidth = random->bounded(kLargestDot + 1);
    layout.dotData.append(dot);
  }
  return layout;
}
