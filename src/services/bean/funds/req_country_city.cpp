/*
 * Builds the one-key area query; the id goes as text.
 */
#include "services/bean/funds/req_country_city.h"

OrderedJsonMap ReqCountryCity::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), id);
  return out;
}
