/*
 * Reads and writes the unit-asset reply: an envelope of code and message around a list of typed
 * records.
 */
#include "services/bean/trade/resp_unit_asset.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespUnitAsset> RespUnitAsset::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespUnitAsset out;
  out.code = in.code(QStringLiteral("code")).value_or(QString());
  out.msg = in.text(QStringLiteral("msg")).value_or(QString());
  // Checked on the raw value because a missing or null "data" must refuse the reply; an empty
  // array passes and gives an empty list.
  if (!json.value(QStringLiteral("data")).isArray()) return std::nullopt;
  out.data = in.list<UnitAssetInfo>(QStringLiteral("data"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap RespUnitAsset::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("data"), jsonList(data));
  out.insert(QStringLiteral("msg"), msg);
  return out;
}
