/*
 * Builds the attach request from the file records and the contract id, which is 0 unless set.
 */
#include "services/bean/option/req_upload_option_file.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqUploadOptionFile::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("file"), jsonList(file));
  out.insert(QStringLiteral("id"), id);
  return out;
}
