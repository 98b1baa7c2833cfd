#pragma once

#include <QString>

// Search text of a security's name: the initials form followed by the full
// form. Initials: the first letter of the pinyin of every Chinese character.
// Full: the name in simplified characters, each character (or known word of
// several characters) as its pinyin, without tone marks or separators. Both
// forms read words the same way ("银行" is "yh" and "yinhang"). Characters
// without a reading, letters, digits and signs pass through unchanged, case
// kept. u-umlaut is written "v" ("绿" is "lv").
//
//   PinyinKey::of("平安银行")  // "payhpinganyinhang"
class PinyinKey {
 public:
  static QString of(const QString& name);
  static QString initials(const QString& name);
  static QString full(const QString& name);

  // The simplified form of one character (itself when it has none).
  static char32_t simplified(char32_t code);
  // The reading of one character without tone, or nullptr.
  static const char* reading(char32_t code);
};
