#pragma once

#include "services/bean/common/base_response.h"
#include "services/bean/config/resp_services_config.h"

#include <QJsonValue>

#include <variant>

// What the configuration server's answer reads as: the usable list, or the
// envelope that says why not.
class ServicesConfigFetch {
 public:
  enum class Stage { Transport, Decode, List };
  struct Failure {
    Stage stage;
    BaseResponse envelope;
  };
  using Outcome = std::variant<RespServicesConfig, Failure>;

  // `result` is the HTTP client's completion value: the body text, or the
  // failure envelope of a request that failed. `logs` writes the lines of
  // the production fetch as the reading goes along.
  static Outcome read(const QJsonValue& result, bool logs);
};
