/*
 * Draws a random code and compares entries with it.
 */
#include "widgets/check_code/check_code_generator.h"

namespace {

// sizeof counts the terminating zero, 27 in all, hence the minus one: indexes run from 0 to 25.
const char kLetters[] = "qwertyuiopasdfghjklzxcvbnm";

}  // namespace

QString CheckCodeGenerator::generate(QRandomGenerator* random) {
  QString code;
  for (int i = 0; i < kLength; ++i) {
    if (random->bounded(2) == 1)
      code.append(QChar(u'0' + random->bounded(kHighestDigit + 1)));
    else
      code.append(QLatin1Char(kLetters[random->bounded(int(sizeof(kLetters) - 1))]));
  }
  return code;
}

// Only the entry is lower-cased; generate makes no capitals.
bool CheckCodeGenerator::matches(const QString& entry, const QString& code) { return entry.toLower() == code; }
