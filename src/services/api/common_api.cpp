#include "services/api/common_api.h"

#include <QVariant>

bool CommonApi::isBusinessOK(const QString& code) {
  return code == QLatin1String("0") || code == QLatin1String("200");
}

bool CommonApi::isBusinessOK(const QJsonValue& code) {
  if (code.isString()) return isBusinessOK(code.toString());
  // Only a JSON integer counts: Qt keeps it apart from a number written with
  // a fraction or an exponent, which reads back as a double.
  if (code.isDouble() && code.toVariant().typeId() == QMetaType::LongLong) return isBusinessOK(code.toInteger());
  return false;
}

bool CommonApi::isBusinessOK(const OrderedJsonValue& code) {
  if (code.isString()) return isBusinessOK(code.toString());
  if (code.isInteger()) return isBusinessOK(code.toInteger());
  return false;
}
