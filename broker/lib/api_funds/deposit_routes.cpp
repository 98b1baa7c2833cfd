// Deposits: the offline notice with its receipt pictures, the receiving
// account, and the online deposit through the payment channels with the
// broker's own payment page. Each answers for the user the request's token
// belongs to.

#include "api_funds/funds_demo_data.h"
#include "api_funds/funds_state.h"
#include "api_funds/money_book.h"
#include "api_funds/money_refusals.h"
#include "api_funds/upload_store.h"
#include "api_trade/trade_book.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"

#include <QHash>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>

namespace {

using MoneyRefusals::refuse;

// Takes deposits in two ways. A notice is checked field by field and handed to MoneyBook as a
// pending entry, after which its uploaded receipts are dropped. An online deposit runs in two
// requests: chargeOrder stores an order in the broker's ChargeOrders and answers a page address
// carrying its key, and paymentPage later finds the order by that key and credits the cash.
// installDeposits ties the handlers to their paths; they capture the broker by reference, so it
// must outlive the routes.
constexpr double kUsdtRate = 7.23;
constexpr qint64 kUsdtChannel = 5;
const QString kPaymentPath = QStringLiteral("/pay/charge");

// The remitted currency of a notice by its "cyn" code.
QString remittedCurrency(qint64 cyn) {
  switch (cyn) {
    case 2: return QStringLiteral("HKD");
    case 3: return QStringLiteral("USD");
    case 4: return QStringLiteral("CNH");
    default: return {};
  }
}

HttpResponse depositNotice(LocalBroker& broker, const RestCall& call) {
  MoneyBook& book = MoneyBook::of(broker);
  if (auto refused = MoneyRefusals::frozen(book, call)) return *refused;
  if (auto refused = MoneyRefusals::notOwnCard(broker, call, RestParams::integer(call, "bankid"))) return *refused;
  // A "cyn" that gives no integer becomes 0, which has no currency, so it is refused like an
  // unknown code.
  const QString currency = remittedCurrency(RestParams::integer(call, "cyn").value_or(0));
  if (currency.isEmpty()) return refuse(QStringLiteral("不支持的入金币种"));
  const QString target = RestParams::text(call, "targetCurrency");
  if (!MoneyBook::isCurrency(target)) return refuse(QStringLiteral("不支持的到账币种"));
  const std::optional<qint64> cents = MoneyRefusals::positiveCents(RestParams::text(call, "money"));
  if (!cents) return refuse(QStringLiteral("入金金额须为大于0且最多两位小数的数字"));
  // split keeps empty parts, so an empty text still yields one id to look up and "a," counts as
  // two.
  const QStringList files = RestParams::text(call, "files").split(u',');
  if (files.size() > 2) return refuse(QStringLiteral("凭证最多两张"));
  UploadStore& uploads = UploadStore::of(broker);
  for (const QString& id : files) {
    // The owner is tested before the picture, so another customer's upload gets the ownership
    // reply whatever it holds. All ids are checked before anything is listed or dropped, so a
    // refused notice leaves the uploads in place.
    const std::optional<UploadStore::Stored> stored = uploads.find(id);
    if (stored && stored->uid != call.uid)
      return RestCore::of(broker).refuseForeign(call, QStringLiteral("凭证"), stored->uid);
    if (!stored || !stored->picture) return refuse(QStringLiteral("凭证不存在"));
  }
  book.listPending(call.uid, 3, QStringLiteral("入金"), QStringLiteral("待审核"), 1, currency, *cents, target);
  // The notice keeps what it needs of the receipts; the upload is done with.
  for (const QString& id : files) uploads.drop(id);
  return RestCore::ok();
}

// The online orders, by the unguessable key of their payment page.
struct ChargeOrders {
  struct Order {
    qint64 uid = 0;
    qint64 cnyCents = 0;
    bool paid = false;
  };
  // Paid orders stay in the hash, which is how a second opening of the page is told from an
  // unknown key.
  QHash<QString, Order> orders;
};

// A disabled channel gives the same empty result as an id that is not configured.
std::optional<QJsonObject> enabledChannel(qint64 id) {
  for (const QJsonValue& v : FundsDemoData::chargeChannels()) {
    const QJsonObject channel = v.toObject();
    if (channel.value("id").toInteger() == id && channel.value("enable").toInteger() == 1) return channel;
  }
  return std::nullopt;
}

HttpResponse chargeOrder(LocalBroker& broker, const RestCall& call) {
  if (auto refused = MoneyRefusals::frozen(MoneyBook::of(broker), call)) return *refused;
  const qint64 channel = RestParams::integer(call, "ordertype").value_or(0);
  if (!enabledChannel(channel)) return refuse(QStringLiteral("充值方式不可用"));
  static const QRegularExpression digits(QStringLiteral("^\\d{1,12}$"));
  const QString money = RestParams::text(call, "money");
  // The pattern allows at most 12 digits, which keeps the number and its product with the rate and
  // 100 well inside qint64. It lets "000" through, which the second test refuses.
  if (!digits.match(money).hasMatch() || money.toLongLong() <= 0)
    return refuse(QStringLiteral("充值金额须为大于0的整数"));
  if (channel == kUsdtChannel && !FundsDemoData::chargeProtocols().contains(RestParams::text(call, "protoval")))
    return refuse(QStringLiteral("不支持的充值协议"));
  const double rate = channel == kUsdtChannel ? kUsdtRate : 1.0;
  const QString key = QUuid::createUuid().toString(QUuid::Id128);
  // The amount is fixed in CNY cents when the order is made: 100 on the USDT channel becomes 100 *
  // 7.23 * 100 = 72300, on another channel 10000. Rounding is needed because 7.23 has no exact
  // binary form and a plain cast could lose a cent.
  broker.component<ChargeOrders>().orders.insert(
      key, {call.uid, qint64(std::llround(double(money.toLongLong()) * rate * 100)), false});
  // mid(1) cuts the path's leading slash because the base address is put directly in front of it.
  return RestCore::ok(broker.baseUrl(ServerKind::Rest) + kPaymentPath.mid(1) + QStringLiteral("?order=") + key);
}

// The payment page: opening it pays the order once, into the CNH unit, and
// the customer's trade connections hear of the asset change.
HttpResponse paymentPage(LocalBroker& broker, const HttpRequest& request) {
  auto& orders = broker.component<ChargeOrders>().orders;
  // No token is read here; the customer to credit is the uid stored with the order.
  const auto it = orders.find(request.queryItems().queryItemValue(QStringLiteral("order")));
  QString text;
  if (it == orders.end()) {
    text = QStringLiteral("订单不存在");
  } else if (it->paid) {
    text = QStringLiteral("订单已支付");
  } else {
    TradeBook& trades = TradeBook::of(broker);
    const BookUnit* unit = trades.unitFor(it->uid, QStringLiteral("CNH"));
    // paid is set only after changeCash has succeeded, so after a missing CNH unit or a failed
    // change the same page can be opened again. An order of 72300 cents is credited as 723.0.
    if (unit && trades.changeCash(it->uid, unit->unitId, double(it->cnyCents) / 100)) {
      it->paid = true;
      text = QStringLiteral("支付成功");
    } else {
      text = QStringLiteral("支付失败");
    }
  }
  HttpResponse response;
  response.body = (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + text +
                   QStringLiteral("</title></head><body><p>") + text + QStringLiteral("</p></body></html>"))
                      .toUtf8();
  response.setHeader("Content-Type", "text/html; charset=utf-8");
  return response;
}

void installDeposits(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/charge/xianxia"),
                         {"bankid", "cyn", "money", "files", "targetCurrency"},
                         [&broker](const RestCall& call) { return depositNotice(broker, call); });
  RestParams::serve(core, QStringLiteral("FinanceAppAPI/config/queryBankConfig"), {}, [&broker](const RestCall&) {
    return QJsonValue(FundsDemoData::receivingAccountHtml(broker.baseUrl(ServerKind::Rest)));
  });
  RestParams::serve(core, QStringLiteral("FinanceAppAPI/charge/queryChargeChannel"), {},
                    [](const RestCall&) { return QJsonValue(FundsDemoData::chargeChannels()); });
  // The same constant prices the USDT orders, so the rate shown is the rate charged.
  RestParams::serve(core, QStringLiteral("FinanceAppAPI/charge/queryUsdRate"), {},
                    [](const RestCall&) { return QJsonValue(kUsdtRate); });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/charge/submitOrder"),
                         {"protoval", "source", "money", "ordertype"},
                         [&broker](const RestCall& call) { return chargeOrder(broker, call); });
  // Added to the routes directly, since the page works on the plain HttpRequest and answers HTML.
  broker.routes().add(ServerKind::Rest, "GET", kPaymentPath,
                      [&broker](const HttpRequest& request) { return paymentPage(broker, request); });
}

}  // namespace

QD_BROKER_MODULE(api_deposits, installDeposits)
