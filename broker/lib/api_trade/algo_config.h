#pragma once

#include <QJsonValue>

class LocalBroker;

// The configuration of algorithmic orders the broker answers every customer
// ("data" of "queryAlgorithmConfig"): sub-order intervals and size limits as
// decimal texts. Tests put any JSON in its place (other values, a member of
// another type, a "data" that is no object).
class AlgoConfig {
 public:
  static AlgoConfig& of(LocalBroker& broker);

  QJsonValue data = defaults();

  static QJsonValue defaults();
};
