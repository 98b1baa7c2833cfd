#pragma once

#include "common/fixed_colors.h"
#include "utils/seams/random_source.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRandomGenerator>
#include <QString>

// One random drawing of a picture code: characters with their own weight,
// size and height, a horizontal shift that centres them (or a narrowing that
// fits a run wider than the area), and noise dots.
struct JWCheckCodeLayout {
  static constexpr QRgb kTextColor = FixedColors::kCheckCodeText;
  static constexpr int kLargestSize = 20;
  static constexpr int kSizeSpread = 4;
  static constexpr int kCharacterGap = 3;
  static constexpr int kDotMargin = 5;  // dots start at most width − 6 / height − 6
  static constexpr int kLargestDot = 5;

  struct Character {
    QString text;
    QFont font;
    QColor color;
    qreal x = 0;
    qreal y = 0;
  };
  struct Dot {
    int x = 0;
    int y = 0;
    int dotWidth = 0;
    QColor color;
  };

  QList<Character> painterData;
  qreal offsetX = 0;
  // Below 1 when the characters (without the gap after the last) are wider
  // than the area: they are drawn narrowed to its width rather than cut.
  qreal scaleX = 1;
  QList<Dot> dotData;

  static JWCheckCodeLayout build(const QString& code, int dotCount, int width, int height,
                                 QRandomGenerator* random = Seams::random());
};
