/*
 * Handles a customer's order to exercise an option contract. The contract is looked up in the
 * option book, exerciseRefusal checks the request against it, the order desk records the order,
 * and the contract itself is then changed in place to show the pending exercise. The checks come
 * before any change, so a refused order leaves book and desk as they were.
 */
#include "api_trade/option_exercise_routes.h"

#include "api_trade/option_book.h"
#include "api_trade/option_demo_data.h"
#include "api_trade/option_order_desk.h"

#include "broker_clock.h"
#include "local_broker.h"
#include "rest/rest_params.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Step for a partial exercise, in single currency units.
constexpr qint64 kExerciseStep = 100000;

// Needed beside toLongLong, which also accepts a sign and surrounding spaces; the empty test is
// there because all_of is true for an empty text.
bool exerciseDigitsOnly(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Why an exercise order is refused, or nothing.
std::optional<QString> exerciseRefusal(const RestCall& call, const QJsonObject* contract) {
  // A receipt gets the same answer as an unknown contract.
  if (!contract || contract->value(QStringLiteral("otype")).toInteger() != 0) return QStringLiteral("合约不存在");
  if (contract->value(QStringLiteral("isCanNominal")).toInteger() != 1) return QStringLiteral("该合约当前不可行权");
  const QString principal = RestParams::text(call, "principal");
  bool ok = false;
  const qint64 n = principal.toLongLong(&ok);
  // An empty or missing amount reads as 0, and then no principal can pass.
  const qint64 cap = contract->value(QStringLiteral("canNominalPrincipal")).toString().toLongLong();
  // The full remainder may break the step: with a cap of 250000, 100000, 200000 and 250000 pass,
  // while 150000 and 300000 are refused.
  const bool whole = n == cap;
  if (!exerciseDigitsOnly(principal) || !ok || n <= 0 || (!whole && (n % kExerciseStep != 0 || n > cap)))
    return QStringLiteral("行权名义本金须为10万的倍数或全部可行权名义本金");
  const qint64 priceType = RestParams::integer(call, "priceType").value_or(0);
  if (priceType < 1 || priceType > 3) return QStringLiteral("下单方式无效");
  // A price is required for way 1 (限价) only; text that is no number reads as 0 and is refused.
  if (priceType == 1 && RestParams::text(call, "orderPrice").toDouble() <= 0) return QStringLiteral("价格无效");
  static const QRegularExpression window(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d-([01]\\d|2[0-3]):[0-5]\\d$"));
  if (!window.match(RestParams::text(call, "orderTime")).hasMatch()) return QStringLiteral("下单时间无效");
  if (RestParams::text(call, "cny") != contract->value(QStringLiteral("accountCurrency")).toString())
    return QStringLiteral("交易账户币种无效");
  return std::nullopt;
}

}  // namespace

namespace OptionExerciseRoutes {

HttpResponse exercise(LocalBroker& broker, const RestCall& call) {
  OptionBook& book = OptionBook::of(broker);
  const std::optional<qint64> id = RestParams::integer(call, "id");
  // A missing id becomes a null contract, which exerciseRefusal turns down first of all.
  QJsonObject* contract = id ? book.contract(call.uid, *id) : nullptr;
  if (const std::optional<QString> refusal = exerciseRefusal(call, contract)) return RestParams::failure(*refusal);

  const QJsonObject& order = OptionOrderDesk::of(broker).addExercise(
      call.uid, *contract, RestParams::text(call, "principal"), RestParams::integer(call, "priceType").value_or(1),
      RestParams::text(call, "orderPrice"), RestParams::text(call, "orderTime"), RestParams::text(call, "ykMoney"));
  const qint64 orderId = order.value(QStringLiteral("id")).toInteger();
  const QString principal = RestParams::text(call, "principal");
  const qint64 way = RestParams::integer(call, "priceType").value_or(1);

  // Under review until the desk settles it: no second exercise meanwhile.
  static const char* const kWays[] = {"", "限价", "均价", "市价"};
  contract->insert(QStringLiteral("status"), 7);
  contract->insert(QStringLiteral("statusStr"), OptionDemoData::contractStatusText(7));
  // This is the flag exerciseRefusal tests, so clearing it is what blocks a second order.
  contract->insert(QStringLiteral("isCanNominal"), 0);
  contract->insert(
      QStringLiteral("checkOptionexerciseList"),
      QJsonObject{
          {"id", orderId},
          {"exerciseStyle", kWays[std::clamp<qint64>(way, 0, 3)]},
          {"exerciseDate",
           QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker).nowMs()).toString(QStringLiteral("yyyy-MM-dd"))},
          {"nominalPrincipal", principal},
          {"exercisePrice", RestParams::text(call, "orderPrice")},
          {"exerciseClearSum", ""},
          {"HKDsellRate", ""},
          {"remark", ""}});
  return RestCore::ok();
}

}  // namespace OptionExerciseRoutes
