/*
 * Helpers for the order dialogs that refresh the rate table and handle the start and end of a time
 * window as text, with parsing and formatting left to AlgoManager.
 */
#include "pages/trade/pc/trade_options/widget/option_order_steps.h"

#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "utils/seams/clock.h"

#include <QDateTime>

namespace OptionOrderSteps {

bool replaceRates(SplashState* splash, const RespRate& reply) {
  if (reply.data.isEmpty()) return false;
  if (!splash) return true;
  InsertionOrderedMap<RateInfo> rates;
  for (const RateInfo& rate : reply.data) rates.putIfAbsent(rate.name, rate);
  // The table is replaced whole, so names missing from the reply disappear.
  splash->rateMaps = rates;
  return true;
}

QString todayAt(const QTime& time) {
  const QDateTime today = QDateTime::fromMSecsSinceEpoch(Seams::clock().nowMs());
  // Seconds are dropped: 10:30:45 becomes 10:30 today.
  return AlgoManager::dateString(QDateTime(today.date(), QTime(time.hour(), time.minute())));
}

std::optional<QString> windowRefusal(const QString& start, const QString& end) {
  // Equal times differ by 0 seconds and are refused too.
  if (AlgoManager::getTimeSeconds(AlgoManager::parse(end), AlgoManager::parse(start)) < 1)
    return QStringLiteral("结束时间不能比开始时间早!");
  return std::nullopt;
}

QString orderTime(const QString& start, const QString& end) {
  return AlgoManager::formatTime(start) + u'-' + AlgoManager::formatTime(end);
}

}  // namespace OptionOrderSteps
