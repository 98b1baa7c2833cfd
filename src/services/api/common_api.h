#pragma once

#include "services/bean/common/base_response.h"
#include "utils/common/ordered_json_value.h"

#include <QJsonValue>
#include <QString>

#include <concepts>

// Operations of the common area. The success test lives here because every
// operation wrapper of every area uses it.
class CommonApi {
 public:
  CommonApi() = delete;

  // A reply is a business success only when its code is the text "0" or
  // "200" or the integer 0 or 200. A number written with a fraction or an
  // exponent (0.0), a leading zero ("00") and every other value fail.
  static bool isBusinessOK(const QJsonValue& code);
  static bool isBusinessOK(const OrderedJsonValue& code);
  static bool isBusinessOK(const QString& code);
  static bool isBusinessOK(qint64 code) { return code == 0 || code == 200; }
  static bool isBusinessOK(const BaseResponse& response) { return isBusinessOK(response.code); }

  // Any record with a `code` member (an envelope or a typed reply record).
  template <typename Record>
    requires requires(const Record& r) { r.code; }
  static bool isBusinessOK(const Record& record) {
    return isBusinessOK(record.code);
  }
};
