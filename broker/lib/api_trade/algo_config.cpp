/*
 * Supplies the starting configuration as texts of digits, which the order checks read back as
 * integers, using their own defaults where that fails.
 */
#include "api_trade/algo_config.h"

#include "local_broker.h"

#include <QJsonObject>

AlgoConfig& AlgoConfig::of(LocalBroker& broker) { return broker.component<AlgoConfig>(); }

QJsonValue AlgoConfig::defaults() {
  return QJsonObject{{"twaptime", "20"},        {"vwaptime", "20"},        {"triggertime", "1"},
                     {"twapNumLimit", "30000"}, {"vwapNumLimit", "30000"}, {"triggerNumLimit", "300000"}};
}
