#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One payment channel of the online deposit. Absent or null members read as
// 0 or ""; a member of another type makes no channel.
struct ChargeChannelInfo {
  static constexpr qint64 kUsdtChannel = 5;  // asks for a protocol, priced in USDT

  qint64 enable = 0;  // 1: offered
  qint64 id = 0;      // sent as "ordertype"
  QString mark;
  double max = 0;
  double min = 0;
  QString name;  // the radio's title
  QString tips;

  static std::optional<ChargeChannelInfo> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;

  bool operator==(const ChargeChannelInfo&) const = default;
};
