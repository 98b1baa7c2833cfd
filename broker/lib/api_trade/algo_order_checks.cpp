/*
 * Validates an order body in a fixed sequence and gives either an Accepted record or the first
 * refusal text. check() fills the record as it goes, and later steps read what earlier ones
 * stored: triggerRefusal() needs the algorithm type, windowRefusal() the security,
 * quantityRefusal() the type and the window. A step passes by returning an empty optional.
 * Changing the order of the steps changes which refusal a body with several faults gets, and can
 * leave a step reading unset fields.
 */
#include "api_trade/algo_order_checks.h"

#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

// Named, not anonymous: the broker builds in unity batches.
namespace AlgoOrderCheckSteps {

using AlgoOrderChecks::Accepted;
using AlgoOrderChecks::Context;

constexpr int kAShares = 3;
constexpr qint64 kTwap = 1;
constexpr qint64 kTrigger = 3;

const QString kWindowFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// A JSON integer, or decimal text of one.
std::optional<qint64> algoInteger(const QJsonValue& value) {
  // Whole numbers below 1e15 convert exactly from a double, and the 15 digits of the text pattern
  // set the same bound, so toLongLong() cannot overflow. 5.0 reads as 5, while 5.5 is refused.
  if (value.isDouble()) {
    const double d = value.toDouble();
    if (std::floor(d) == d && std::abs(d) < 1e15) return qint64(d);
    return std::nullopt;
  }
  static const QRegularExpression digits(QStringLiteral("\\A[+-]?\\d{1,15}\\z"));
  if (value.isString() && digits.match(value.toString()).hasMatch()) return value.toString().toLongLong();
  return std::nullopt;
}

// A positive decimal number written as text (or a JSON number).
std::optional<double> positiveDecimal(const QJsonValue& value) {
  double d = 0;
  if (value.isDouble()) {
    d = value.toDouble();
  } else {
    // Takes digits with up to six decimals, and no sign, exponent or spaces. "0" matches the
    // pattern and is stopped by the test for a positive value below.
    static const QRegularExpression decimal(QStringLiteral("\\A\\d{1,12}(\\.\\d{1,6})?\\z"));
    if (!value.isString() || !decimal.match(value.toString()).hasMatch()) return std::nullopt;
    d = value.toString().toDouble();
  }
  if (!std::isfinite(d) || d <= 0) return std::nullopt;
  return d;
}

// A failure comes back as an invalid QDateTime, which windowRefusal() answers with its format
// text.
QDateTime windowTime(const QJsonValue& value) {
  if (!value.isString()) return {};
  const QString text = value.toString();
  const QDateTime time = QDateTime::fromString(text, kWindowFormat);
  // Exactly the format: no seconds, no other spelling.
  return time.isValid() && time.toString(kWindowFormat) == text ? time : QDateTime();
}

QDateTime onDay(const QDateTime& day, int hour, int minute) { return QDateTime(day.date(), QTime(hour, minute)); }

// Uses a tolerance because many decimal prices have no exact double, so the rounded price may
// differ in its last bits.
bool onLadder(const UniverseRecord& security, double price) {
  return std::abs(TickLadder::round(security, price) - price) < 1e-9;
}

// The configuration's limit or interval for a type, read as an integer; the
// default when the configuration or the value is missing or no integer.
qint64 configured(const QJsonValue& config, const char* key, qint64 fallback) {
  // A configuration that is no object converts to an empty one, so the fallback applies. Zero and
  // negative values fall back too, which matters because quantityRefusal() divides by the
  // interval.
  const std::optional<qint64> value = algoInteger(config.toObject().value(QLatin1String(key)));
  return value && *value > 0 ? *value : fallback;
}

std::optional<QString> windowRefusal(const UniverseRecord& s, const QDateTime& start, const QDateTime& end,
                                     const QDateTime& now) {
  if (!start.isValid() || !end.isValid()) return QStringLiteral("起止时间格式错误");
  if (start.date() != now.date() || end.date() != now.date()) return QStringLiteral("只能委托当日的算法单");
  // The window holds whole minutes while now may carry seconds: at 10:15:30 a start of 10:15 is
  // refused and 10:16 passes.
  if (start <= now) return QStringLiteral("开始时间须晚于当前时间");
  if (end < start) return QStringLiteral("结束时间不能早于开始时间");
  const bool aShares = s.type == kAShares;
  const QDateTime open = aShares ? onDay(now, 9, 30) : onDay(now, 9, 0);
  const QDateTime close = aShares ? onDay(now, 14, 55) : onDay(now, 15, 55);
  if (start < open || end > close)
    return aShares ? QStringLiteral("委托时间须在9:30至14:55之间") : QStringLiteral("委托时间须在9:00至15:55之间");
  if (aShares) {
    const QDateTime lunch = onDay(now, 11, 30);
    const QDateTime afternoon = onDay(now, 13, 0);
    // Only the two ends are kept out of the break, so 10:00 to 14:00 passes across it. An end at
    // 11:30 or a start at 13:00 is accepted; a start at 11:30 or an end at 12:00 is refused.
    if ((start >= lunch && start < afternoon) || (end > lunch && end < afternoon))
      return QStringLiteral("起止时间须在连续竞价时段内");
  }
  return std::nullopt;
}

std::optional<QString> priceRefusal(const UniverseRecord& s, const QJsonObject& body, Accepted& order) {
  const std::optional<qint64> priceType = algoInteger(body.value(QLatin1String("priceType")));
  // Comparing an empty optional with a number is false, so an unreadable price type falls to the
  // last branch, and the dereference at the end is reached only with 1 or 2.
  if (priceType == 1) {
    const std::optional<double> price = positiveDecimal(body.value(QLatin1String("price")));
    if (!price || !onLadder(s, *price)) return QStringLiteral("委托价格错误");
    order.price = *price;
  } else if (priceType == 2) {
    const QJsonValue level = body.value(QLatin1String("price"));
    // For a market order the "price" key carries the level, and only as text: the JSON number 1 is
    // refused.
    if (level != QJsonValue(QStringLiteral("1")) && level != QJsonValue(QStringLiteral("2")))
      return QStringLiteral("市价档位错误");
    order.level = level.toString().toInt();
  } else {
    return QStringLiteral("价格类型错误");
  }
  order.priceType = *priceType;
  return std::nullopt;
}

std::optional<QString> triggerRefusal(const QJsonObject& body, Accepted& order) {
  const QJsonValue trigger = body.value(QLatin1String("trigger"));
  const QJsonValue triggerPrice = body.value(QLatin1String("triggerPrice"));
  if (order.algoType != kTrigger) {
    // Both keys must hold JSON null; an absent key reads as undefined, which does not count as
    // null.
    if (!trigger.isNull() || !triggerPrice.isNull()) return QStringLiteral("非触发单不能带触发条件");
    return std::nullopt;
  }
  static const QStringList signs = {QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                                    QStringLiteral("<=")};
  if (!trigger.isString() || !signs.contains(trigger.toString())) return QStringLiteral("触发条件错误");
  const std::optional<double> price = positiveDecimal(triggerPrice);
  if (!price) return QStringLiteral("触发价错误");
  order.trigger = trigger.toString();
  order.triggerPrice = *price;
  return std::nullopt;
}

std::optional<QString> quantityRefusal(const UniverseRecord& s, const QJsonObject& body, const Context& context,
                                       Accepted& order) {
  const QJsonValue num = body.value(QLatin1String("num"));
  static const QRegularExpression digits(QStringLiteral("\\A\\d{1,12}\\z"));
  const qint64 quantity = num.isString() && digits.match(num.toString()).hasMatch() ? num.toString().toLongLong() : 0;
  if (quantity <= 0) return QStringLiteral("委托数量错误");
  // A missing "handsnum" reads as 1, which any quantity divides by; a missing "maxvalue" reads as
  // 0, which sets no maximum.
  const qint64 hand = context.rules.value(QLatin1String("handsnum")).toInteger(1);
  if (hand > 0 && quantity % hand != 0) return QStringLiteral("委托数量须为%1股的整数倍").arg(hand);
  const qint64 maximum = context.rules.value(QLatin1String("maxvalue")).toInteger(0);
  if (maximum > 0 && quantity > maximum) return QStringLiteral("委托数量不能超过%1股").arg(maximum);
  // One sub-order of the window must stay within the configured limit.
  qint64 limit = 0;
  qint64 perOrder = quantity;
  // A trigger order is measured whole against its limit, without splitting.
  if (order.algoType == kTrigger) {
    limit = configured(context.config, "triggerNumLimit", 300000);
  } else {
    const bool twap = order.algoType == kTwap;
    limit = configured(context.config, twap ? "twapNumLimit" : "vwapNumLimit", 30000);
    const qint64 interval = configured(context.config, twap ? "twaptime" : "vwaptime", 20);
    // A 60-second window at an interval of 20 gives 3 sub-orders: 100000 shares need (100000 + 2)
    // / 3 = 33334 in one and fail the default limit of 30000, while 90000 need exactly 30000 and
    // pass. The division rounds up so that the largest sub-order is tested. The minimum of 1
    // covers a window shorter than the interval, such as one whose end equals its start, and keeps
    // the divisor from being zero.
    const qint64 subOrders = std::max<qint64>(1, AlgoOrderChecks::tradingSeconds(s, order.start, order.end) / interval);
    perOrder = (quantity + subOrders - 1) / subOrders;
  }
  if (perOrder > limit) return QStringLiteral("单笔子单数量超过上限%1股").arg(limit);
  order.quantity = quantity;
  return std::nullopt;
}

}  // namespace AlgoOrderCheckSteps

namespace AlgoOrderChecks {

namespace Steps = AlgoOrderCheckSteps;

QString notEnabled() { return QStringLiteral("未开通算法交易"); }
QString unknownSecurity() { return QStringLiteral("证券不存在"); }

const UniverseRecord* securityOf(const QJsonObject& body) {
  // The body's "name" is read as the numeric id of the security; a value that is no integer gives
  // null.
  const std::optional<qint64> id = Steps::algoInteger(body.value(QLatin1String("name")));
  return id ? SecurityMaster::instance().byId(*id) : nullptr;
}

qint64 tradingSeconds(const UniverseRecord& security, const QDateTime& start, const QDateTime& end) {
  qint64 seconds = start.secsTo(end);
  if (seconds <= 0 || security.type != Steps::kAShares) return std::max<qint64>(seconds, 0);
  const QDateTime lunch = Steps::onDay(start, 11, 30);
  const QDateTime afternoon = Steps::onDay(start, 13, 0);
  // Takes out only the part of the window that overlaps the break: 11:00 to 13:30 is 9000 seconds
  // less 5400, so 3600.
  const QDateTime from = std::max(start, lunch);
  const QDateTime to = std::min(end, afternoon);
  if (from < to) seconds -= from.secsTo(to);
  return seconds;
}

Outcome check(const QJsonObject& body, const Context& context) {
  if (!context.enabled) return notEnabled();
  Accepted order;
  const std::optional<qint64> algoType = Steps::algoInteger(body.value(QLatin1String("algoType")));
  // Callers rely on this range: recordOf() in the routes indexes its name table by the accepted
  // type.
  if (!algoType || *algoType < Steps::kTwap || *algoType > Steps::kTrigger) return QStringLiteral("算法类型错误");
  order.algoType = *algoType;
  order.security = securityOf(body);
  if (!order.security) return unknownSecurity();
  const UniverseRecord& s = *order.security;
  if (std::optional<QString> refusal = Steps::triggerRefusal(body, order)) return *refusal;
  order.start = Steps::windowTime(body.value(QLatin1String("startTime")));
  order.end = Steps::windowTime(body.value(QLatin1String("endTime")));
  if (std::optional<QString> refusal = Steps::windowRefusal(s, order.start, order.end, context.now)) return *refusal;
  if (std::optional<QString> refusal = Steps::priceRefusal(s, body, order)) return *refusal;
  const std::optional<qint64> tradeType = Steps::algoInteger(body.value(QLatin1String("tradeType")));
  if (tradeType != 1 && tradeType != 2) return QStringLiteral("买卖方向错误");
  order.tradeType = *tradeType;
  if (std::optional<QString> refusal = Steps::quantityRefusal(s, body, context, order)) return *refusal;
  // Comes last because it needs the quantity already read; it holds for sells only.
  if (order.tradeType == 2 && order.quantity > context.sellable)
    return QStringLiteral("可卖数量不足，最多可卖%1股").arg(context.sellable);
  return order;
}

}  // namespace AlgoOrderChecks
