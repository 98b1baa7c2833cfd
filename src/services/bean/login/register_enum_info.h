#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One entry of an account-opening select list (a bank, a country and its
// cities). The server names four members in snake case ("area_id",
// "dictionary_key", "dictionary_no", "country_code"); the client writes them
// in camel case.
struct RegisterEnumInfo {
  std::optional<qint64> id;
  std::optional<QString> areaId;
  std::optional<qint64> dicno;
  std::optional<QString> remark;
  std::optional<QString> content;
  QList<RegisterEnumInfo> cityList;
  std::optional<qint64> dictionaryKey;
  std::optional<qint64> dictionaryNo;
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<QString> countryCode;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<RegisterEnumInfo> fromJson(const QJsonObject& json);
  // "id", "areaId", "remark", "content", "cityList", "dictionaryKey",
  // "dictionaryNo", "name", "code", "dicno", "countryCode"; absent as null.
  OrderedJsonMap toJson() const;
};
