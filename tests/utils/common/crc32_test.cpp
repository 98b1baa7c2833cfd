/*
 * Compares CRC32::compute with known checksums, including those of empty input, a lone zero byte
 * and bytes with the high bit set.
 */
#include "utils/common/crc32.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

TEST(CRC32, MatchesTheStandardCheckValues) {
  struct Case {
    QByteArray bytes;
    quint32 crc;
  };
  const Case cases[] = {
      {QByteArray(), 0u},
      {QByteArray("123456789"), 0xCBF43926u},
      {QByteArray("a"), 0xE8B7BE43u},
      {QByteArray("The quick brown fox jumps over the lazy dog"), 0x414FA339u},
      {QByteArray(1, '\0'), 0xD202EF8Du},
      {QByteArray(4, char(0xFF)), 0xFFFFFFFFu},
  };
  // Failures print the input as hex because some cases hold unprintable bytes.
  for (const Case& c : cases) EXPECT_EQ(CRC32::compute(c.bytes), c.crc) << c.bytes.toHex().toStdString();
}

}  // namespace
