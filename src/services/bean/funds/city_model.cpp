/*
 * Converts area-tree nodes between JSON and CityModel, recursing through the child lists in both
 * directions.
 */
#include "services/bean/funds/city_model.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<CityModel> CityModel::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  CityModel node;
  node.label = in.text(QStringLiteral("label"), QString());
  node.value = in.integer(QStringLiteral("value"), 0);
  node.children = in.list<CityModel>(QStringLiteral("children"));
  // Checked once after the reads, so a failed child rejects its parent and, level by level, the
  // whole tree.
  if (!in.ok()) return std::nullopt;
  return node;
}

OrderedJsonMap CityModel::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("label"), label);
  out.insert(QStringLiteral("value"), value);
  out.insert(QStringLiteral("children"), jsonList(children));
  return out;
}
