/*
 * Writes one stored file as an entry for the file list of ReqUploadOptionFile.
 */
#include "services/bean/option/upload_option_file.h"

OrderedJsonMap UploadOptionFile::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("fileName"), fileName);
  out.insert(QStringLiteral("url"), url);
  return out;
}
