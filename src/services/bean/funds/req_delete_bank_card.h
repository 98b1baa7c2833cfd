#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of a card removal: the card's id and the e-mail code.
struct ReqDeleteBankCard {
  QString id;
  QString code;

  OrderedJsonMap toJson() const;
};
