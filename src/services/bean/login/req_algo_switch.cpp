/*
 * Turns the switch request into a one-member body, status unchecked.
 */
#include "services/bean/login/req_algo_switch.h"

OrderedJsonMap ReqAlgoSwitch::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("status"), status);
  return out;
}
