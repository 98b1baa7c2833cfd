#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of an option opening or exercise order. All values are text; the keys
// an order kind leaves unset are written as null.
struct ReqBuildUnderlyingOrder {
  std::optional<QString> principal;
  std::optional<QString> orderTime;
  std::optional<QString> orderType;
  std::optional<QString> priceType;
  std::optional<QString> frozenFee;
  std::optional<QString> inquiryItemUid;
  std::optional<QString> commodityId;
  std::optional<QString> id;
  std::optional<QString> ykMoney;
  std::optional<QString> orderPrice;
  std::optional<QString> optionRate;
  std::optional<QString> principalEn;
  std::optional<QString> cny;

  OrderedJsonMap toJson() const;
};
