#pragma once

#include <cstddef>
#include <cstdint>

// Tables generated at build time from the Unihan readings (see
// tools/pinyin_gen): sorted by code point for binary search.
namespace PinyinTables {

struct CharReading {
  char32_t code;
  std::uint32_t syllable;  // offset of the NUL-terminated syllable in kSyllables
};

struct CharMapping {
  char32_t traditional;
  char32_t simplified;
};

// A word whose reading differs from its characters' usual readings:
// one syllable per character, separated by spaces.
struct WordReading {
  const char16_t* word;
  const char* syllables;
};

extern const char kSyllables[];
extern const CharReading kReadings[];
extern const std::size_t kReadingCount;
extern const CharMapping kSimplified[];
extern const std::size_t kSimplifiedCount;
extern const WordReading kWords[];
extern const std::size_t kWordCount;

}  // namespace PinyinTables
