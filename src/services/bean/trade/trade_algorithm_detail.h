#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One algorithmic order (TWAP, VWAP or Trigger) as the algorithmic-order
// query lists it. Every member may be missing or null and then stays unset,
// except `innerCode`, which reads "" then.
struct TradeAlgorithmDetail {
  std::optional<qint64> id;   // sent back by a stop
  std::optional<qint64> uid;  // what the order's stock orders are listed by ("algoId")
  std::optional<QString> algoName;
  std::optional<QString> name;
  std::optional<QString> code;
  QString innerCode;
  std::optional<QString> price;
  std::optional<QString> num;
  std::optional<qint64> tradeType;
  std::optional<QString> tradeTypeName;
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  std::optional<QString> weiTuoRate;
  std::optional<QString> cengJiaoRate;
  std::optional<QString> status;  // "1", "2" decide the row's actions
  std::optional<QString> statusName;
  std::optional<QString> priceTypeName;
  std::optional<QString> createTime;
  std::optional<QString> mark;
  std::optional<QString> trigger_condition;
  std::optional<QString> trigger_price;

  // The highlighted row; no key carries it.
  bool selected = false;

  bool isTrigger() const { return algoName == QStringLiteral("Trigger"); }

  // Nothing when a member holds a value of another JSON type.
  static std::optional<TradeAlgorithmDetail> fromJson(const QJsonObject& json);
  // The 21 keys, unset ones as null.
  OrderedJsonMap toJson() const;

  bool operator==(const TradeAlgorithmDetail&) const = default;
};
