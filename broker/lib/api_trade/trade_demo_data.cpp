/*
 * Builds a fixed JSON object anew on each call, with every limit a string, not a number.
 */
#include "api_trade/trade_demo_data.h"

namespace TradeDemoData {

QJsonObject algoTimeConfigure() {
  return QJsonObject{{"twaptime", "20"},        {"vwaptime", "20"},        {"triggertime", "1"},
                     {"twapNumLimit", "30000"}, {"vwapNumLimit", "30000"}, {"triggerNumLimit", "300000"}};
}

}  // namespace TradeDemoData
