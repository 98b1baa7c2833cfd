// REST reply path: content decoding under the size cap, the JSON envelope,
// the literal of its code and the bound of its message, and the
// order-keeping reader of the same text (every key found where it stands).
#include "chunked_input.h"
#include "services/bean/common/base_response.h"
#include "utils/common/ordered_json_map.h"
#include "utils/http/content_decoding.h"
#include "utils/http/reply_code_literal.h"
#include "utils/http/reply_message_bound.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qint64 kCap = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const QByteArray encodings[] = {"", "gzip", "deflate", "identity", "br"};
  const QByteArray encoding = encodings[data[0] % std::size(encodings)];
  const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  const std::optional<QByteArray> decoded = ContentDecoding::decode(body, encoding, kCap);
  if (decoded) FUZZ_CHECK(decoded->size() <= qMax<qint64>(kCap, body.size()));
  const QByteArray& bytes = decoded ? *decoded : body;

  (void)ReplyCodeLiteral::topLevel(bytes, "code");
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (document.isObject()) {
    QJsonObject reply = document.object();
    ReplyCodeLiteral::keepFraction(bytes, reply);
    QJsonValue bounded(reply);
    ReplyMessageBound::apply(bounded);
    const BaseResponse envelope = BaseResponse::fromJson(bounded.toObject());
    FUZZ_CHECK(envelope.msg.size() <= ReplyMessageBound::kMaxUnits);
    (void)envelope.toJson().toJson();
  }
  if (const std::optional<OrderedJsonMap> map = OrderedJsonMap::parse(bytes)) {
    for (qsizetype i = 0; i < map->size(); ++i)
      FUZZ_CHECK(map->find(map->entries().at(i).first) == &map->entries().at(i).second);
    // What the reader accepted, it writes back as text it accepts again, keys in order.
    const std::optional<OrderedJsonMap> again = OrderedJsonMap::parse(map->toJson());
    FUZZ_CHECK(again.has_value() && again->keys() == map->keys());
  }
  return 0;
}
