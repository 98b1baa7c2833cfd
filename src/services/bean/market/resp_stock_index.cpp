#include "services/bean/market/resp_stock_index.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/market/market_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// One set of rules for both readers: the decoded reply's and the reply text's.
template <class In>
std::optional<RespStockIndex> readStockIndexReply(In& in) {
  RespStockIndex out;
  out.msg = in.requiredText(QStringLiteral("msg"));
  out.code = in.requiredText(QStringLiteral("code"));
  out.data = in.template requiredList<StockIndexInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<RespStockIndex> RespStockIndex::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  return readStockIndexReply(in);
}

OrderedJsonMap RespStockIndex::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("msg"), msg},
      {QStringLiteral("code"), code},
      {QStringLiteral("data"), marketJsonList(data)},
  };
}

std::optional<RespStockIndex> respStockIndexFromJson(const QByteArray& json) {
  // Straight from the text into the records: the universe is megabytes, and
  // Qt's document of it costs as much again as the records. Text this reader
  // does not take goes through Qt's decoder, for the usual answer.
  std::optional<RespStockIndex> fromText;
  if (JsonTextFieldReader::readObject(json,
                                      [&fromText](JsonTextFieldReader& in) { fromText = readStockIndexReply(in); }))
    return fromText;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  return RespStockIndex::fromJson(doc.object());
}

std::optional<RespStockIndex> respStockIndexFromJson(const QString& json) {
  return respStockIndexFromJson(json.toUtf8());
}

namespace {

// The object `head` as text without its closing brace, so that members can follow.
void appendOpenObject(QByteArray& out, const OrderedJsonMap& head) {
  head.appendJson(out);
  out.chop(1);
}

void appendRecordList(QByteArray& out, const char* key, const QList<StockInfo>& records) {
  out += ",\"";
  out += key;
  out += "\":[";
  for (qsizetype i = 0; i < records.size(); ++i) {
    if (i) out += ',';
    records[i].toJson().appendJson(out);
  }
  out += ']';
}

// A block's required list of records, read one record at a time and
// appended as respStockIndexToJsonUtf8 writes it; false when the list
// would fail RespStockIndex::fromJson.
bool appendRecordListOf(QByteArray& out, JsonFieldReader& block, const char* key) {
  const QString name = QString::fromLatin1(key);
  const std::optional<QJsonArray> items = block.array(name);
  if (!items || !block.ok()) return false;
  out += ",\"";
  out += key;
  out += "\":[";
  bool first = true;
  for (const auto& item : *items) {
    StockInfo record;  // fresh each time: a read sets only what it finds
    if (!item.isObject() || !StockInfo::read(item.toObject(), record)) return false;
    if (!first) out += ',';
    first = false;
    record.toJson().appendJson(out);
  }
  out += ']';
  return true;
}

bool appendBlockOf(QByteArray& out, const QJsonValue& value) {
  if (!value.isObject()) return false;
  JsonFieldReader block(value.toObject());
  const qint64 id = block.requiredInteger(QStringLiteral("id"));
  const QString name = block.requiredText(QStringLiteral("name"));
  const QString marketCode = block.requiredText(QStringLiteral("marketCode"));
  if (!block.ok()) return false;
  appendOpenObject(
      out, OrderedJsonMap{
               {QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("marketCode"), marketCode}});
  for (const char* key : {"stockList", "hotPlateList", "stockIndexList", "plateList"})
    if (!appendRecordListOf(out, block, key)) return false;
  out += '}';
  return true;
}

}  // namespace

QByteArray respStockIndexJsonToJsonUtf8(const QJsonObject& json) {
  JsonFieldReader in(json);
  const QString msg = in.requiredText(QStringLiteral("msg"));
  const QString code = in.requiredText(QStringLiteral("code"));
  const std::optional<QJsonArray> blocks = in.array(QStringLiteral("data"));
  if (!blocks || !in.ok()) return {};
  QByteArray out;
  appendOpenObject(out, OrderedJsonMap{{QStringLiteral("msg"), msg}, {QStringLiteral("code"), code}});
  out += ",\"data\":[";
  bool first = true;
  for (const auto& block : *blocks) {
    if (!first) out += ',';
    first = false;
    if (!appendBlockOf(out, block)) return {};
  }
  out += "]}";
  return out;
}

QByteArray respStockIndexToJsonUtf8(const RespStockIndex& reply) {
  // Written record by record: the whole universe as one JSON tree would take
  // several times the memory of its text.
  QByteArray out;
  appendOpenObject(out, OrderedJsonMap{{QStringLiteral("msg"), reply.msg}, {QStringLiteral("code"), reply.code}});
  out += ",\"data\":[";
  for (qsizetype i = 0; i < reply.data.size(); ++i) {
    const StockIndexInfo& block = reply.data[i];
    if (i) out += ',';
    appendOpenObject(out, OrderedJsonMap{{QStringLiteral("id"), block.id},
                                         {QStringLiteral("name"), block.name},
                                         {QStringLiteral("marketCode"), block.marketCode}});
    appendRecordList(out, "stockList", block.stockList);
    appendRecordList(out, "hotPlateList", block.hotPlateList);
    appendRecordList(out, "stockIndexList", block.stockIndexList);
    appendRecordList(out, "plateList", block.plateList);
    out += '}';
  }
  out += "]}";
  return out;
}

QString respStockIndexToJson(const RespStockIndex& reply) { return QString::fromUtf8(respStockIndexToJsonUtf8(reply)); }
