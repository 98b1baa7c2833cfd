#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of a corporate card save; unset keys are written as null.
struct ReqOrganBankCard {
  std::optional<QString> id;
  std::optional<QString> bankUser;
  std::optional<QString> bankAccount;
  std::optional<QString> bankName;
  std::optional<QString> swiftCode;
  std::optional<QString> pathCode;
  std::optional<QString> bankAddress;
  std::optional<QString> code;

  OrderedJsonMap toJson() const;
};
