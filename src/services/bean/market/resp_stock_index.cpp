#include "services/bean/market/resp_stock_index.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::optional<RespStockIndex> RespStockIndex::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStockIndex out;
  out.msg = in.requiredText(QStringLiteral("msg"));
  out.code = in.requiredText(QStringLiteral("code"));
  out.data = in.requiredList<StockIndexInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespStockIndex::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("msg"), msg},
      {QStringLiteral("code"), code},
      {QStringLiteral("data"), marketJsonList(data)},
  };
}

std::optional<RespStockIndex> respStockIndexFromJson(const QByteArray& json) {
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

}  // namespace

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
