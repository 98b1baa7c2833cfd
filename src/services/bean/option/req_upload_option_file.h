#pragma once

#include "services/bean/option/upload_option_file.h"
#include "utils/common/ordered_json_map.h"

#include <QList>

// Body that attaches stored files to an option contract.
struct ReqUploadOptionFile {
  QList<UploadOptionFile> file;
  qint64 id = 0;

  OrderedJsonMap toJson() const;
};
