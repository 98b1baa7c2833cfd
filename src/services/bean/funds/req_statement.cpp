/*
 * Builds the statement query; neither date format nor range order is checked here.
 */
#include "services/bean/funds/req_statement.h"

OrderedJsonMap ReqStatement::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("startDate"), startDate);
  out.insert(QStringLiteral("endDate"), endDate);
  return out;
}
