#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of a personal card save; unset keys are written as null.
struct ReqBankCard {
  std::optional<QString> id;
  std::optional<QString> cardNo;
  std::optional<QString> bankCode;
  std::optional<QString> branchName;
  std::optional<QString> country;
  std::optional<QString> province;
  std::optional<QString> city;
  std::optional<QString> code;

  OrderedJsonMap toJson() const;
};
