#pragma once

#include "services/bean/market/stock_index_info.h"
#include "utils/common/ordered_json_map.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The stock universe: the reply of "FinanceAppAPI/stock/index" and the
// content of the universe cache file. Every key is required; "code" and
// "msg" must be text.
struct RespStockIndex {
  QString msg;
  QString code;
  QList<StockIndexInfo> data;

  static std::optional<RespStockIndex> fromJson(const QJsonObject& json);
  // "msg", "code", "data".
  OrderedJsonMap toJson() const;
};

// Decodes the text as a JSON object and builds the universe; nothing when
// the text is not such an object or does not make a universe.
std::optional<RespStockIndex> respStockIndexFromJson(const QByteArray& json);
std::optional<RespStockIndex> respStockIndexFromJson(const QString& json);
// Compact JSON text with the keys "msg", "code", "data" in this order: the
// text of toJson(), written without building its tree.
QByteArray respStockIndexToJsonUtf8(const RespStockIndex& reply);
QString respStockIndexToJson(const RespStockIndex& reply);
// The same text made straight from a reply's JSON, one record at a time,
// without holding the whole universe as records: the text of the universe
// RespStockIndex::fromJson(json) makes, or empty when it makes none.
QByteArray respStockIndexJsonToJsonUtf8(const QJsonObject& json);
