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

QString respStockIndexToJson(const RespStockIndex& reply) {
  return reply.toJson().toJsonString();
}
