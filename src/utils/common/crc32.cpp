#include "utils/common/crc32.h"

#include <zlib.h>

#include <limits>

quint32 CRC32::compute(QByteArrayView bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  qsizetype remaining = bytes.size();
  // zlib takes the length as uInt; feed very large inputs in pieces.
  while (remaining > 0) {
    const auto chunk = static_cast<uInt>(std::min<qsizetype>(remaining, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    remaining -= chunk;
  }
  return static_cast<quint32>(crc);
}
