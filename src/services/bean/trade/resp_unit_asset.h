#pragma once

#include "services/bean/trade/unit_asset_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the unit-asset query: one record per currency unit plus the wallet.
struct RespUnitAsset {
  QString code;
  QList<UnitAssetInfo> data;
  QString msg;

  // Nothing when "data" is not a list of complete unit records.
  static std::optional<RespUnitAsset> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
