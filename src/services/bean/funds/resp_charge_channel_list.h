#pragma once

#include "services/bean/funds/charge_channel_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the deposit channel query (the whole reply map): "code" as text,
// "data" the channels (absent or null: none), "msg".
struct RespChargeChannelList {
  QString code;
  QList<ChargeChannelInfo> data;
  QString msg;

  static std::optional<RespChargeChannelList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;

  bool operator==(const RespChargeChannelList&) const = default;
};
