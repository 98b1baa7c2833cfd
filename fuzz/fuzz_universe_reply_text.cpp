// The stock universe's reply read straight from its text: whatever the
// server sends, the reply reads as the decoded-reply reader reads it (the
// same records or the same refusal), and a text the text reader takes, Qt's
// decoder takes too.
#include "chunked_input.h"
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/market/resp_stock_index.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  const QJsonDocument document = QJsonDocument::fromJson(text);
  const bool taken = JsonTextFieldReader::readObject(text, [](JsonTextFieldReader&) {});
  FUZZ_CHECK(!taken || document.isObject());

  const std::optional<RespStockIndex> read = respStockIndexFromJson(text);
  const std::optional<RespStockIndex> decoded =
      document.isObject() ? RespStockIndex::fromJson(document.object()) : std::nullopt;
  FUZZ_CHECK(read.has_value() == decoded.has_value());
  if (read) FUZZ_CHECK(read->toJson().toJson() == decoded->toJson().toJson());
  return 0;
}
