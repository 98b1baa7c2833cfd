// The console's structure text of a reply: whatever the body, the printed
// text stays within its limits, and a reply read in place prints as its
// ordered copy does.
#include "chunked_input.h"
#include "utils/common/ordered_json_value.h"
#include "utils/http/structure_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the limits, so both the depth mark and the cut are reached.
  const StructureLimits limits{1 + data[0] % 16, 64 + qsizetype(data[0]) * 16};
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  QJsonValue decoded;
  if (document.isObject()) {
    decoded = document.object();
  } else if (document.isArray()) {
    decoded = document.array();
  } else {
    decoded = QString::fromUtf8(bytes);
  }
  const QString text =
      structureText(OrderedJsonValue::fromJsonValue(decoded), ConsoleMask::replyKeys(), limits, bytes.size());
  FUZZ_CHECK(text.size() <= limits.maxChars + 80);
  // Read in place, the reply prints exactly as its ordered copy does.
  FUZZ_CHECK(structureText(decoded, ConsoleMask::replyKeys(), limits, bytes.size()) == text);
  return 0;
}
