#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// The query of a history export (note "codeOrName" with a capital N, unlike
// the list queries).
struct ReqTradeExport {
  QString dateStart;
  QString dateEnd;
  QString codeOrName;
  QString userid;  // the stored user id as decimal text

  OrderedJsonMap toJson() const;
};
