#pragma once

#include "utils/seams/random_source.h"

#include <QRandomGenerator>
#include <QString>

// The picture code of the login window: made and checked in the client.
class CheckCodeGenerator {
 public:
  static constexpr int kLength = 4;
  static constexpr int kHighestDigit = 8;  // 9 is left out: it reads like "g" in the drawing

  // Four characters, each a digit 0-8 or a lower-case letter, by a coin toss.
  static QString generate(QRandomGenerator* random = Seams::random());
  // The entry, lower-cased and not trimmed, equals the code.
  static bool matches(const QString& entry, const QString& code);
};
