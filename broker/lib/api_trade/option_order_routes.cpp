// The option order paths of the REST service: the paged order list, one
// order in full, revoking and modifying a changeable order.

#include "api_trade/option_order_desk.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace {

using RestParams::failure;
using RestParams::serveReply;

// "0" and an empty text choose every value.
qint64 choice(const RestCall& call, const char* key) { return RestParams::integer(call, key).value_or(0); }

// An empty or unparsable date gives an invalid QDate, which page() takes as no bound. The two
// search texts are trimmed, so blanks alone filter nothing.
OptionOrderFilter filterOf(const RestCall& call) {
  OptionOrderFilter f;
  f.orderNo = RestParams::text(call, "orderNo").trimmed();
  f.codeOrName = RestParams::text(call, "codeOrName").trimmed();
  f.from = QDate::fromString(RestParams::text(call, "startTime"), Qt::ISODate);
  f.to = QDate::fromString(RestParams::text(call, "endTime"), Qt::ISODate);
  f.status = choice(call, "status");
  f.orderType = choice(call, "orderType");
  return f;
}

// Fifteen digits at most keep the number well inside qint64. The empty test is needed because
// all_of accepts an empty text.
bool isWholeUnits(const QString& text) {
  return !text.isEmpty() && text.size() <= 15 &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Why a modification of `order` is refused, or nothing.
std::optional<QString> changeRefusal(const RestCall& call, const QJsonObject* order) {
  // Checked first and without touching order, which may be null until the next line has passed.
  if (!RestParams::json(call, "id").isDouble()) return QStringLiteral("订单编号须为数字");
  if (!order) return QStringLiteral("订单不存在");
  if (!OptionOrderDesk::changeable(*order)) return QStringLiteral("订单当前不可修改");
  const bool open = order->value("orderType").toInteger() == 1;
  const QString principal = RestParams::text(call, "principal");
  // Open orders are capped by principalAppleEn; others, those without a type included, by
  // principalAppleXq. Both are read as texts; a missing or numeric value gives 0, and then no
  // amount passes.
  const qint64 cap = order->value(open ? "principalAppleEn" : "principalAppleXq").toString().toLongLong();
  const qint64 n = principal.toLongLong();
  // Multiples of 100000 pass up to the cap, and the cap itself passes even when uneven. With a cap
  // of 250000, 200000 and 250000 are accepted while 150000 and 300000 are refused.
  if (!isWholeUnits(principal) || n <= 0 || n > cap || (n != cap && n % 100000 != 0))
    return QStringLiteral("名义本金须为10万的倍数且不超过可申请名义本金");
  const qint64 way = RestParams::integer(call, "priceType").value_or(0);
  if (way < 1 || way > 3) return QStringLiteral("下单方式无效");
  // Both ends need two-digit hours from 00 to 23, so 09:45-15:55 passes and 9:45-15:55 doesn't.
  static const QRegularExpression window(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d-([01]\\d|2[0-3]):[0-5]\\d$"));
  if (!window.match(RestParams::text(call, "orderTime")).hasMatch()) return QStringLiteral("下单时间无效");
  // Only way 1 needs a price; text that isn't a number reads as 0 and is refused.
  if (way == 1 && RestParams::text(call, "orderPrice").toDouble() <= 0) return QStringLiteral("下单价格无效");
  return std::nullopt;
}

// The ownership reply when order `id`, not the caller's, is another customer's.
std::optional<HttpResponse> foreignOrder(RestCore& core, const OptionOrderDesk& desk, const RestCall& call,
                                         std::optional<qint64> id) {
  // Only customers the desk has loaded are searched. With no id or no owner the result is empty,
  // and the caller answers that the order doesn't exist.
  const std::optional<qint64> owner = id ? desk.orderOwner(*id) : std::nullopt;
  if (!owner || *owner == call.uid) return std::nullopt;
  return core.refuseForeign(call, QStringLiteral("订单"), *owner);
}

// The handlers keep references to core and desk, so both must live as long as the handlers can be
// called.
void installOptionOrders(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  OptionOrderDesk& desk = OptionOrderDesk::of(broker);

  serveReply(core, QStringLiteral("FinanceAppAPI/option/optionQueryOrder"),
             {"orderNo", "codeOrName", "startTime", "endTime", "status", "orderType", "pageNum", "pageSize", "otype"},
             [&desk](const RestCall& call) {
               // Page 0 or below becomes 1, and the size on the next line is held within 1 to 500.
               const qint64 pageNum = std::max<qint64>(1, RestParams::integer(call, "pageNum").value_or(1));
               const qint64 pageSize = std::clamp<qint64>(RestParams::integer(call, "pageSize").value_or(30), 1, 500);
               qint64 count = 0;
               const QJsonArray rows = desk.page(call.uid, filterOf(call), pageNum, pageSize, &count);
               return HttpResponse::json(
                   QJsonDocument(QJsonObject{{"code", "0"}, {"count", count}, {"data", rows}, {"msg", "success"}}));
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/option/optionQueryOrderInfo"), {"id"},
             [&core, &desk](const RestCall& call) {
               const std::optional<qint64> id = RestParams::integer(call, "id");
               // Loads the caller's orders before foreignOrder() searches. A missing id becomes
               // -1, which neither seeding nor addExercise() gives out.
               const QJsonObject* order = desk.order(call.uid, id.value_or(-1));
               if (!order) return foreignOrder(core, desk, call, id).value_or(failure(QStringLiteral("订单不存在")));
               return RestCore::ok(*order);
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/option/optionRevokeOrder"), {"id"},
             [&core, &desk](const RestCall& call) {
               const std::optional<qint64> id = RestParams::integer(call, "id");
               QJsonObject* order = desk.order(call.uid, id.value_or(-1));
               if (!order) return foreignOrder(core, desk, call, id).value_or(failure(QStringLiteral("订单不存在")));
               // A second revocation stops here, since the first leaves state 7 and canUpdate 0.
               // State, both texts and canUpdate must change together, because the texts are
               // stored and not worked out on reading.
               if (!OptionOrderDesk::changeable(*order)) return failure(QStringLiteral("订单当前不可撤销"));
               (*order)["orderState"] = OptionOrderDesk::kClosedState;
               (*order)["orderStateStr"] = OptionOrderDesk::stateText(OptionOrderDesk::kClosedState);
               (*order)["statusStr"] = OptionOrderDesk::stateText(OptionOrderDesk::kClosedState);
               (*order)["canUpdate"] = 0;
               return RestCore::ok();
             });
  serveReply(core, QStringLiteral("FinanceAppAPI/option/optionUpdateOrder"),
             {"id", "principal", "priceType", "orderPrice", "orderTime"}, [&core, &desk](const RestCall& call) {
               const std::optional<qint64> id = RestParams::integer(call, "id");
               QJsonObject* order = id ? desk.order(call.uid, *id) : nullptr;
               if (!order)
                 if (auto foreign = foreignOrder(core, desk, call, id)) return *foreign;
               // Takes a null order too and then gives the reason. Past this point order is
               // non-null and priceType is 1 to 3, so the dereferences below hold.
               if (const std::optional<QString> refusal = changeRefusal(call, order)) return failure(*refusal);
               const qint64 way = *RestParams::integer(call, "priceType");
               (*order)["principal"] = RestParams::text(call, "principal");
               (*order)["priceType"] = way;
               (*order)["priceTypeStr"] = OptionOrderDesk::wayText(way);
               (*order)["orderPrice"] = RestParams::text(call, "orderPrice");
               (*order)["orderTime"] = RestParams::text(call, "orderTime");
               // frozenFee is optional, and an exercise order keeps its own whatever the request
               // sends.
               if (order->value("orderType").toInteger() == 1 && call.params.contains(QStringLiteral("frozenFee")))
                 (*order)["frozenFee"] = RestParams::text(call, "frozenFee");
               return RestCore::ok();
             });
}

}  // namespace

QD_BROKER_MODULE(api_option_orders, installOptionOrders)
