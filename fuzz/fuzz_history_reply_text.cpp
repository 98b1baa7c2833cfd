// The deal history's replies read straight from their text: whatever the
// server sends, the text reader answers as the decoded-reply reader does
// (the same envelope, the same records or the same refusal), or leaves the
// text to Qt's decoder.
#include "chunked_input.h"
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/trade/resp_stock_order_deal_hz_list.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"
#include "utils/http/reply_code_literal.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

template <class R>
bool sameRecord(const std::optional<R>& a, const std::optional<R>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->code == b->code && a->msg == b->msg && a->data == b->data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));

  bool read = false;
  QJsonObject envelope;
  std::optional<RespStockOrderDealList> deals;
  std::optional<RespStockOrderDealHZList> summary;
  // One reader per record, as each reply gets its own.
  const bool taken = JsonTextFieldReader::readObject(text, [&](JsonTextFieldReader& in) {
    read = true;
    envelope = in.decodedExcept(QStringLiteral("data"));
    deals = RespStockOrderDealList::fromText(in);
  });
  FUZZ_CHECK(taken == read);
  if (!taken) return 0;
  FUZZ_CHECK(JsonTextFieldReader::readObject(
      text, [&](JsonTextFieldReader& in) { summary = RespStockOrderDealHZList::fromText(in); }));

  const QJsonDocument document = QJsonDocument::fromJson(text);
  FUZZ_CHECK(document.isObject());  // a text the reader takes, Qt's decoder takes too
  QJsonObject decoded = document.object();
  ReplyCodeLiteral::keepFraction(text, decoded);
  ReplyCodeLiteral::keepFraction(text, envelope);
  const QJsonValue payload = decoded.value(QStringLiteral("data"));
  if (payload.isArray() || payload.isObject()) decoded.remove(QStringLiteral("data"));
  FUZZ_CHECK(envelope == decoded);

  const QJsonObject whole = document.object();
  FUZZ_CHECK(sameRecord(deals, RespStockOrderDealList::fromJson(whole)));
  FUZZ_CHECK(sameRecord(summary, RespStockOrderDealHZList::fromJson(whole)));
  return 0;
}
