#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of an option inquiry; every value travels as text.
struct ReqSubmitInquiry {
  QString commodityId;
  QString principal;
  QString structs;
  QString timeLimit;
  QString optionStyle;
  QString optionCate;
  QString exerciseDate;
  QString remark;

  OrderedJsonMap toJson() const;
};
