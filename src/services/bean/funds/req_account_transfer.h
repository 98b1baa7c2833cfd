#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of the institution account list and of a transfer. It carries its own
// "userid" (the institution account), which the common parameters leave in
// place. Unset keys are written as null.
struct ReqAccountTransfer {
  std::optional<QString> userid;
  std::optional<QString> sourceid;
  std::optional<QString> targetid;
  double money = 0;
  std::optional<QString> mark;
  std::optional<QString> currency;

  OrderedJsonMap toJson() const;
};
