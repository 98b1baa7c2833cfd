// A bank logo's bytes judged before any picture reader sees them: whatever
// the server sends, the chunk walk stays within the bytes, and a PNG kept
// for the reader holds no compressed text and is no larger than it was.
#include "chunked_input.h"
#include "pages/mine/pc/account/bank_card/logo_bytes.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  LogoBytes::iconPngs(bytes);
  const QByteArray kept = LogoBytes::withoutCompressedText(bytes);
  FUZZ_CHECK(kept.size() <= bytes.size());
  if (kept.isEmpty()) return 0;
  // Walk what was kept: whole chunks, none of them compressed text.
  const auto* d = reinterpret_cast<const uchar*>(kept.constData());
  qsizetype at = 8;
  while (at < kept.size()) {
    FUZZ_CHECK(at + 12 <= kept.size());
    const qsizetype chunk = 12 + qFromBigEndian<quint32>(d + at);
    FUZZ_CHECK(chunk <= kept.size() - at);
    const QByteArrayView type(kept.constData() + at + 4, 4);
    FUZZ_CHECK(type != "zTXt" && type != "iTXt");
    at += chunk;
  }
  return 0;
}
