#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// One stored contract file as it is attached to a contract: its name and,
// under "url", the stored file's object id.
struct UploadOptionFile {
  QString fileName;
  QString url;

  OrderedJsonMap toJson() const;
};
