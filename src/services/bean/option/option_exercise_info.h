#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One exercise of an option contract. Every member may be absent: `id` then
// reads 0 (which also marks "no exercise under review"), the texts "".
struct OptionExerciseInfo {
  qint64 id = 0;
  QString exerciseStyle;
  QString exerciseDate;
  QString nominalPrincipal;
  QString exercisePrice;
  QString exerciseClearSum;
  QString HKDsellRate;
  QString remark;

  static std::optional<OptionExerciseInfo> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
  bool operator==(const OptionExerciseInfo&) const = default;
};
