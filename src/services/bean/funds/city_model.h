#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One node of the area tree: a province with its cities in `children`, or a
// city. Missing or null members read as "", 0 and an empty list; a "label"
// that is no text, a "value" that is no integer or "children" that is no list
// of such nodes makes no node.
struct CityModel {
  QString label;
  qint64 value = 0;
  QList<CityModel> children;

  static std::optional<CityModel> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
  // "value" as the decimal text the card records keep.
  QString valueText() const { return QString::number(value); }

  bool operator==(const CityModel&) const = default;
};
