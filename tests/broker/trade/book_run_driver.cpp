/*
 * Plays the steps of the run against the broker and hands the results to the model. apply() turns
 * a step into what a client would send: orders and cancels go to the order engine, algorithmic
 * orders and money through REST calls, quotes and the clock to market_. The constructor taps the
 * trade book's pushes and queues those about orders; takeFills() empties the queue into orders_
 * and reports fills to the model, and read() attaches orders_ to the served figures. setUp() comes
 * first, as it fills the unit ids; after a step, takeFills() must precede read(), or the orders
 * lag behind the positions.
 */
#include "broker/trade/book_run_driver.h"

#include "api_account/account_book.h"
#include "api_account/demo_users.h"
#include "api_funds/funds_state.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "broker_clock.h"
#include "http_request.h"
#include "local_broker.h"
#include "rest_route_table.h"
#include "trade/order_engine.h"
#include "trade/trade_server.h"
#include "universe/security_master.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using BookRunSteps::Kind;
using BookRunSteps::Step;

constexpr qint64 kLittleMoney = DemoUsers::kAutoLoginId;
// What the customer with little money keeps of his HKD and CNH units' available principal.
constexpr qint64 kLittleMoneyKeptCents = 2'000'000;

QString amount(qint64 quantity) { return QLocale::c().toString(quantity); }
QString sideOf(int direction) { return direction == 1 ? QStringLiteral("buys") : QStringLiteral("sells"); }
QString outcome(const QString& refusal, const QString& done) {
  return refusal.isEmpty() ? done : QStringLiteral("refused \"%1\"").arg(refusal);
}

// The client's unit lookup: the CNH unit for A shares (quoted in CNY), the HKD unit for every other.
QString namedUnitOf(qint64 stockId) {
  // An unknown id falls to HKD as well. The US stock's orders therefore name the HKD unit, while
  // its RunSecurity carries USD, the unit its margin is claimed in.
  const UniverseRecord* s = SecurityMaster::instance().byId(stockId);
  return s && SecurityMaster::currencyOf(s->type) == QLatin1String("CNY") ? QStringLiteral("CNH")
                                                                          : QStringLiteral("HKD");
}

// A Hong Kong stock, an A share and a US stock: three markets, units and lots.
QList<RunSecurity> runSecurities() {
  QList<RunSecurity> out;
  for (const UniverseRecord* s : {&TradeSeed::heldHongKong(), &TradeSeed::shortMainland(), &TradeSeed::heldUs()}) {
    const QString unit = s->type == 1   ? QStringLiteral("HKD")
                         : s->type == 2 ? QStringLiteral("USD")
                                        : QStringLiteral("CNH");
    out << RunSecurity{s->id, s->code, s->type, unit};
  }
  return out;
}

QList<qint64> idsOf(const QList<RunSecurity>& securities) {
  QList<qint64> ids;
  for (const RunSecurity& s : securities) ids << s.id;
  return ids;
}

}  // namespace

// reader_ is built from securities_, so securities_ has to be declared before it: members are
// initialised in the order of their declaration, not of this list. The customers' order counts
// too, since a step names a customer by his index and setUp() takes the rules from the first.
BookRunDriver::BookRunDriver(LocalBroker& broker, BookRunReader::Rest rest)
    : broker_(broker),
      customers_{DemoUsers::kTraderId, 42, kLittleMoney},
      securities_(runSecurities()),
      reader_(std::move(rest), idsOf(securities_)),
      market_(broker) {
  // Every push still reaches the customers' connections.
  TradeBook::of(broker_).setPusher([this](qint64 uid, quint8 type, const QByteArray& body) {
    // Pushes can arrive in the middle of a broker call, so they are just queued here; the model is
    // told later, in takeFills().
    Caught caught{uid, {}};
    if (type == ST_MSG_ORDER && caught.info.ParseFromArray(body.constData(), int(body.size()))) caught_ << caught;
    broker_.component<TradeServer>().pushTo(uid, type, body);
  });
}

// The constructor's pusher holds `this`, so it has to be replaced before the driver goes. The new
// one captures the broker itself and no member, so it stays valid as long as the broker does.
BookRunDriver::~BookRunDriver() {
  TradeBook::of(broker_).setPusher([&broker = broker_](qint64 uid, quint8 type, const QByteArray& body) {
    broker.component<TradeServer>().pushTo(uid, type, body);
  });
}

QStringList BookRunDriver::setUp(BookRunModel& model) {
  QStringList happened;
  for (qint64 uid : customers_) {
    // Read with the order list, because orders_ knows pushed orders alone: a seeded order left
    // open could hold shares and money that the claims would not account for.
    const ServedCustomer seeded = reader_.customer(uid, true);
    for (const UnitAssetInfo& u : seeded.units) unitIds_[{uid, u.currency}] = u.unitid;
    for (const EntrustInfo& order : seeded.listed.value_or(QList<EntrustInfo>{}))
      if (EntrustInfo::isCancelableStatus(order.status)) happened << cancelled(uid, order.orderNo);
  }
  for (const QString& currency : {QStringLiteral("HKD"), QStringLiteral("CNH")}) {
    // Read afresh for each currency, so the second withdrawal starts from the figures left by the
    // first. A principal of 1,000,000.00 is 100,000,000 cents, so 98,000,000 are asked for and
    // 20,000.00 left.
    const ServedCustomer poor = reader_.customer(kLittleMoney, false);
    if (const UnitAssetInfo* unit = poor.unit(currency))
      happened << withdraw(kLittleMoney, currency, qint64(std::floor(unit->fycash * 100)) - kLittleMoneyKeptCents);
  }
  market_.start(reader_.customer(customers_.first(), false).rules);
  for (const RunSecurity& s : securities_) happened << market_.quote(s.id, Step{Kind::Quote, 0, 0, 0, 10, 0}, model);
  // Drops the pushes caught during the setup. A seeded order partly filled before the run would
  // otherwise look like a new fill in takeFills(), which would find no earlier state to compare it
  // with.
  caught_.clear();
  return happened;
}

Served BookRunDriver::read(bool listed) {
  Served served;
  for (qint64 uid : customers_) {
    served[uid] = reader_.customer(uid, listed);
    served[uid].orders = orders_[uid];
  }
  return served;
}

OrderReq BookRunDriver::orderOf(qint64 uid, qint64 stockId, int direction, int orderType, qint64 quantity,
                                double price) {
  OrderReq order;
  order.set_msgid(++msgId_);
  order.set_unitid(unitIds_[{uid, namedUnitOf(stockId)}]);
  order.set_stockid(stockId);
  order.set_orderdirection(direction);
  // The field is an int: a quantity of 3,000,000,000 goes out as 2,147,483,647 rather than
  // wrapping to a negative number.
  order.set_orderqty(int(std::min<qint64>(quantity, INT_MAX)));
  order.set_pricetype(2);
  order.set_orderprice(price);
  order.set_operatorno(uid);
  order.set_ordertype(orderType);
  order.set_trademode(1);
  order.set_userid(uid);
  return order;
}

std::optional<QString> BookRunDriver::tryOrder(qint64 uid, qint64 stockId, int direction, int orderType,
                                               qint64 quantity, double price) {
  // The engine's answer carries the booking as a function; leaving it uncalled is what makes this
  // a trial. The message number still moves on.
  const OrderEngine::Answer answer =
      OrderEngine::of(broker_).order(uid, orderOf(uid, stockId, direction, orderType, quantity, price));
  if (answer.errorCode == 0) return std::nullopt;
  return answer.errorMsg;
}

QString BookRunDriver::placed(qint64 uid, qint64 stockId, int direction, int orderType, qint64 quantity, double price) {
  const QString what = orderType == 9
                           ? QStringLiteral("closes a %1: %2").arg(direction == 1 ? "short" : "long", sideOf(direction))
                           : sideOf(direction);
  const QString line = QStringLiteral("%1 %2 %3 of %4 %5 %6")
                           .arg(uid)
                           .arg(what, amount(quantity), SecurityMaster::instance().byId(stockId)->code)
                           .arg(orderType == 9 ? QStringLiteral("naming") : QStringLiteral("at"))
                           .arg(price);
  OrderEngine::Answer answer =
      OrderEngine::of(broker_).order(uid, orderOf(uid, stockId, direction, orderType, quantity, price));
  // As the trade connection does: the reply, then the booking.
  if (answer.book) answer.book();
  return line + QStringLiteral(": ") +
         outcome(answer.errorCode == 0 ? QString() : answer.errorMsg,
                 QStringLiteral("accepted #%1").arg(answer.orderId));
}

QString BookRunDriver::cancelled(qint64 uid, qint64 orderNo) {
  CancelReq request;
  request.set_msgid(++msgId_);
  request.set_unitid(uid);
  request.set_orderid(orderNo);
  request.set_operatorno(uid);
  request.set_canceltype(2);
  request.set_trademode(1);
  request.set_userid(uid);
  OrderEngine::Answer answer = OrderEngine::of(broker_).cancel(uid, request);
  if (answer.book) answer.book();
  return QStringLiteral("%1 cancels #%2: %3")
      .arg(uid)
      .arg(orderNo)
      .arg(outcome(answer.errorCode == 0 ? QString() : answer.errorMsg, QStringLiteral("cancelled")));
}

// 0-3 a few lots around the last price; 4-7 the buy form's whole buyable
// quantity there; 8-11 a lot more than that.
QString BookRunDriver::buy(const Step& step, const ServedCustomer& now, const BookRunClaims& claims) {
  const qint64 id = securities_.at(step.security).id;
  const qint64 hand = market_.handOf(id);
  const double at = market_.priceOf(id, step.ticks);
  qint64 quantity = step.lots * hand;
  // A buyable quantity of 1,200 in lots of 100 is ordered as it is for variants 4 to 7 and as
  // 1,300 from 8 on.
  if (step.variant >= 4) quantity = claims.buyable(now, id, at) + (step.variant >= 8 ? hand : 0);
  // At least one lot goes out, so a buyable quantity of 0 still sends the broker an order to
  // judge.
  return placed(now.uid, id, 1, 5, std::max(quantity, hand), at);
}

// By the variant: within the holding, the whole holding, beyond it within
// the line, the whole sellable quantity (the holding and the line), a lot
// beyond it, a few lots whatever is held.
QString BookRunDriver::sell(const Step& step, const ServedCustomer& now) {
  const qint64 id = securities_.at(step.security).id;
  const qint64 hand = market_.handOf(id);
  const StockPositionInfo* held = now.position(id);
  const qint64 holding = held ? std::max<qint64>(0, held->availableCount) : 0;
  const qint64 sellable = BookRunClaims::sellable(now, id);
  const qint64 lots = step.lots * hand;
  qint64 quantity = lots;
  switch (step.variant % 6) {
    // With lots of 100, a holding of 250 and 300 drawn, this sells 200; a holding under one lot
    // falls back to the 300 drawn.
    case 0: quantity = holding >= hand ? std::min(holding, lots) / hand * hand : lots; break;
    case 1: quantity = holding > 0 ? holding : lots; break;
    // A holding of 250 and a sellable 600 leave 350 on the line, so up to 300 more are sold, 550
    // in all. If nothing is lent, the sale is the holding alone.
    case 2: quantity = holding + std::min(lots, (sellable - holding) / hand * hand); break;
    case 3: quantity = sellable == holding ? sellable : sellable / hand * hand; break;
    // Rounded down first, then one lot up: a sellable 650 is tried as 700, the first whole-lot
    // quantity beyond it.
    case 4: quantity = sellable / hand * hand + hand; break;
    default: break;
  }
  return placed(now.uid, id, 2, 5, std::max(quantity, hand), market_.priceOf(id, step.ticks));
}

// A close of a position of the customer (the step's security's, else the
// first held): what the client's 全部平仓 sends (the served closable), the
// whole position as its row shows it (a second press on a list not yet
// refreshed), a few lots of it, or what the customer closed last time.
QString BookRunDriver::close(const Step& step, const ServedCustomer& now) {
  int security = step.security;
  const auto held = [&](int i) { return now.holdCount(securities_.at(i).id) != 0; };
  // If the step's security is not held, the others are tried from index 0 on, and the loop stops
  // at the first held one. With index 2 drawn and just index 1 held it goes 2, 0, 1. If it ends
  // without a holding, the check below returns.
  for (int i = 0; i < securities_.size() && !held(security); ++i) security = i;
  if (!held(security)) return QStringLiteral("%1 has nothing to close").arg(now.uid);
  const qint64 id = securities_.at(security).id;
  const StockPositionInfo& position = *now.position(id);
  qint64 quantity = 0;
  switch (step.variant % 4) {
    case 0: quantity = qAbs(position.availableCount); break;
    case 1: quantity = qAbs(position.holdCount); break;
    case 2: quantity = std::min(qAbs(position.holdCount), step.lots * market_.handOf(id)); break;
    default: quantity = lastCloses_[{now.uid, id}]; break;
  }
  if (quantity <= 0)
    return QStringLiteral("%1 closes nothing of %2 (closable %3)")
        .arg(now.uid)
        .arg(position.contractNo)
        .arg(position.availableCount);
  // Noted before the broker answers, so a refused close can be repeated as well.
  lastCloses_[{now.uid, id}] = quantity;
  // The client names 99 % of the last price.
  const double named = market_.onLadder(id, market_.lastOf(id) * 0.99);
  return placed(now.uid, id, position.holdCount > 0 ? 2 : 1, 9, quantity, named);
}

// One to three lots of the position taken at the market's best level: a long sold
// (beyond what the closes left of it, into the line), a short bought back.
QString BookRunDriver::shrink(const Step& step, const ServedCustomer& now) {
  const qint64 id = securities_.at(step.security).id;
  const qint64 held = now.holdCount(id);
  if (held == 0) return QStringLiteral("%1 holds no %2 to shrink").arg(now.uid).arg(securities_.at(step.security).code);
  const qint64 hand = market_.handOf(id);
  // A long may be sold into the line, up to the sellable count in whole lots; a short is limited
  // to what it owes, odd shares included.
  const qint64 most = held > 0 ? BookRunClaims::sellable(now, id) / hand * hand : -held;
  // A drawn 5 gives 1 + 5 % 3 = 3 lots. With lots of 100 and a short of 250 that is 250 and not
  // 300; less than a lot is raised to one lot.
  const qint64 quantity = std::max(hand, std::min((1 + step.lots % 3) * hand, most));
  return held > 0 ? placed(now.uid, id, 2, 5, quantity, market_.priceOf(id, -1))
                  : placed(now.uid, id, 1, 5, quantity, market_.priceOf(id, 1));
}

// One of the customer's open orders (variant 11: one no longer open), or
// every open order of the step's security (variant 10).
QString BookRunDriver::cancel(const Step& step, qint64 uid) {
  QList<qint64> candidates;
  const qint64 id = securities_.at(step.security).id;
  // open() must differ from the flag: variant 11 keeps orders that are no longer open, the others
  // keep open ones. orders_ also holds filled and cancelled orders, since takeFills() does not
  // remove them.
  for (const auto& [orderNo, order] : orders_[uid])
    if (order.open() != (step.variant == 11) && (step.variant != BookRunSteps::kCancelSecurity || order.stockId == id))
      candidates << orderNo;
  if (candidates.isEmpty()) return QStringLiteral("%1 has no order to cancel").arg(uid);
  if (step.variant != BookRunSteps::kCancelSecurity)
    return cancelled(uid, candidates.at(step.lots % candidates.size()));
  QStringList all;
  for (qint64 orderNo : candidates) all << cancelled(uid, orderNo);
  return all.join(QStringLiteral("; "));
}

// An algorithmic order starting the next minute, over a few minutes: a TWAP
// buying or selling at a limit or at a level of the other side, or a
// Trigger that buys when the price rises to its mark or sells when it falls
// to it.
QString BookRunDriver::algo(const Step& step, qint64 uid) {
  const RunSecurity& s = securities_.at(step.security);
  const qint64 quantity = step.lots * market_.handOf(s.id);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker_).nowMs());
  // Seconds are cut off before the minute is added, as the request carries no seconds: 10:15:42
  // starts at 10:16, and with 3 lots ends at 10:22.
  const QDateTime start = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())).addSecs(60);
  const QDateTime end = start.addSecs(120 * step.lots);
  // Forms 0 and 1 are a TWAP buying and selling at a limit, 2 and 3 a Trigger doing the same, 4 a
  // TWAP buying at a level, 5 a Trigger selling at one.
  const int form = step.variant % 6;
  const bool trigger = form == 2 || form == 3 || form == 5;
  const int direction = form == 0 || form == 2 || form == 4 ? 1 : 2;
  const bool market = form >= 4;
  const QString level = QString::number(1 + step.lots % 2);
  const double at = market_.priceOf(s.id, step.ticks);
  // The sign of the drawn ticks is dropped, so that a buy's mark goes up from the last price and a
  // sale's goes down.
  const double mark = market_.priceOf(s.id, direction == 1 ? qAbs(step.ticks) : -qAbs(step.ticks));
  const char* sign = direction == 1 ? ">=" : "<=";
  const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
  const OrderedJsonMap body{{"algoType", trigger ? 3 : 1},
                            {"name", QString::number(s.id)},
                            {"startTime", start.toString(format)},
                            {"endTime", end.toString(format)},
                            {"priceType", market ? 2 : 1},
                            {"price", market ? level : QString::number(at)},
                            {"num", QString::number(quantity)},
                            {"tradeType", direction},
                            {"trigger", trigger ? OrderedJsonValue(sign) : OrderedJsonValue()},
                            {"triggerPrice", trigger ? OrderedJsonValue(QString::number(mark)) : OrderedJsonValue()}};
  const QString refusal =
      BookRunReader::refusalOf(reader_.call(QStringLiteral("FinanceAppAPI/algo/algoTrade"), body, uid));
  return QStringLiteral("%1 %2 %3 %4 of %5 %6 %7-%8: %9")
      .arg(uid)
      .arg(trigger ? QStringLiteral("Trigger (%1 %2)").arg(QLatin1String(sign)).arg(mark) : QStringLiteral("TWAP"))
      .arg(sideOf(direction), amount(quantity), s.code)
      .arg(market ? QStringLiteral("at level %1").arg(level) : QStringLiteral("at %1").arg(at))
      .arg(start.toString(QStringLiteral("HH:mm")), end.toString(QStringLiteral("HH:mm")))
      .arg(outcome(refusal, QStringLiteral("accepted")));
}

QString BookRunDriver::stopAlgo(const Step& step, qint64 uid) {
  QList<qint64> running;
  const QJsonObject list = reader_.call(QStringLiteral("FinanceAppAPI/algo/algoQuery"), {}, uid);
  for (const QJsonValue& a : list.value(QStringLiteral("data")).toArray()) {
    const QString status = a[QStringLiteral("status")].toString();
    // Status 1 and 2 are taken as still running. The ids come fresh from the broker, as the driver
    // keeps no record of algorithmic orders.
    if (status == QLatin1String("1") || status == QLatin1String("2")) running << a[QStringLiteral("id")].toInteger();
  }
  if (running.isEmpty()) return QStringLiteral("%1 has no algorithmic order to stop").arg(uid);
  const qint64 id = running.at(step.lots % running.size());
  const int stopType = 1 + step.variant % 2;
  const QJsonObject reply =
      reader_.call(QStringLiteral("FinanceAppAPI/algo/algoStop"), {{"stopType", stopType}, {"id", id}}, uid);
  return QStringLiteral("%1 stops algorithmic order %2%3: %4")
      .arg(uid)
      .arg(id)
      .arg(stopType == 2 ? QStringLiteral(" and its orders") : QString())
      .arg(outcome(BookRunReader::refusalOf(reply), QStringLiteral("stopped")));
}

// An online deposit into the CNH unit: the order, then its payment page.
QString BookRunDriver::deposit(const Step& step, qint64 uid, BookRunModel& model) {
  const qint64 money = 500 * step.lots;
  const QString what = QStringLiteral("%1 deposits %2 CNH: ").arg(uid).arg(money);
  const QJsonObject reply =
      reader_.call(QStringLiteral("FinanceAppAPI/charge/submitOrder"),
                   {{"protoval", ""}, {"source", "app"}, {"money", QString::number(money)}, {"ordertype", 1}}, uid);
  if (const QString refusal = BookRunReader::refusalOf(reply); !refusal.isEmpty()) return what + outcome(refusal, {});
  // The reply's data is the address of the payment page. It is opened by dispatching its path and
  // query straight to the broker's routes, with no network between.
  const QUrl page(reply.value(QStringLiteral("data")).toString());
  HttpRequest get;
  get.method = "GET";
  get.path = page.path();
  get.query = page.query();
  const bool paid = QString::fromUtf8(broker_.routes().dispatch(get).body).contains(QStringLiteral("支付成功"));
  // The model hears of the money when the page confirms it; a deposit is no order fill, so
  // takeFills() would not report it.
  if (paid) model.deposited(uid, QStringLiteral("CNH"), double(money));
  return what + (paid ? QStringLiteral("paid") : QStringLiteral("not paid"));
}

QString BookRunDriver::withdraw(qint64 uid, const QString& currency, qint64 cents) {
  const BrokerUser* user = AccountBook::of(broker_).user(uid);
  const QJsonArray cards = FundsState::of(broker_).cards(uid);
  // Cents stay whole numbers until this point, and the text gets exactly two decimals: 30000
  // becomes 300.00. Without a card the bank id is 0.
  const OrderedJsonMap body{{"money", QString::number(double(cents) / 100, 'f', 2)},
                            {"accountNo", user ? user->tradeAccountNo : QString()},
                            {"bankId", cards.isEmpty() ? 0 : cards.at(0)[QStringLiteral("id")].toInteger()},
                            {"currency", currency}};
  const QJsonObject reply = reader_.call(QStringLiteral("FinanceAppAPI/charge/withdrawal"), body, uid);
  return QStringLiteral("%1 withdraws %2 %3: %4")
      .arg(uid)
      .arg(double(cents) / 100, 0, 'f', 2)
      .arg(currency, outcome(BookRunReader::refusalOf(reply), QStringLiteral("withheld for review")));
}

QString BookRunDriver::apply(const Step& drawn, const Served& now, BookRunModel& model, const BookRunClaims& claims) {
  const qint64 uid = customers_.at(drawn.customer);
  const ServedCustomer& customer = now.at(uid);
  Step step = drawn;
  if (drawn.scene == Step::Scene::First) {
    const auto held = [&](int i) { return customer.holdCount(securities_.at(i).id) != 0; };
    sceneSecurity_ = drawn.security;
    // The scene's security is chosen once, at its first step: the drawn one if the customer holds
    // it, else the first he holds, else the drawn one after all.
    for (int i = 0; i < securities_.size() && !held(sceneSecurity_); ++i) sceneSecurity_ = held(i) ? i : drawn.security;
  }
  if (drawn.scene != Step::Scene::None) step.security = sceneSecurity_;
  // Three times in four an order goes to a security that trades now, when one does.
  const auto trades = [&](int i) { return customer.rules.at(securities_.at(i).id).tradable(); };
  // Tries the securities after the drawn one in turn, wrapping round: from index 2 it looks at 0,
  // then 1. Variants divisible by 4 stay where they are and so reach closed markets too. Scenes
  // are exempt, since their steps must share one security.
  for (int i = 1;
       i < securities_.size() && drawn.scene == Step::Scene::None && !trades(step.security) && step.variant % 4 != 0;
       ++i)
    if (trades((drawn.security + i) % securities_.size())) step.security = (drawn.security + i) % securities_.size();
  switch (step.kind) {
    case Kind::Buy: return buy(step, customer, claims);
    case Kind::Sell: return sell(step, customer);
    case Kind::Close: return close(step, customer);
    case Kind::Cancel: return cancel(step, uid);
    case Kind::Quote: return market_.quote(securities_.at(step.security).id, step, model);
    case Kind::Clock: return market_.moveClock(step);
    // Only the trader has algorithmic trading on.
    case Kind::Algo: return algo(step, DemoUsers::kTraderId);
    case Kind::StopAlgo: return stopAlgo(step, DemoUsers::kTraderId);
    case Kind::Deposit: return deposit(step, uid, model);
    case Kind::Withdraw:
      return withdraw(uid, step.variant % 2 ? QStringLiteral("CNH") : QStringLiteral("HKD"), 30000 * step.lots);
    case Kind::Open: return market_.open(securities_.at(step.security).id);
    case Kind::Shut: return market_.shut(securities_.at(step.security).id);
    case Kind::Shrink: return shrink(step, customer);
    // Played as their scenes (BookRunSteps::Generator).
    case Kind::Race:
    case Kind::Ladder: break;
  }
  return {};
}

QStringList BookRunDriver::takeFills(BookRunModel& model, QStringList& happened) {
  QStringList broken;
  // The queue is emptied before the loop, so a push arriving meanwhile waits for the next call
  // instead of changing the list being walked. Pushes are taken in the order they came, as fills
  // are differences between successive states.
  for (const Caught& c : std::exchange(caught_, {})) {
    PushedOrder& order = orders_[c.uid][c.info.orderno()];
    const PushedOrder before = order;
    order = PushedOrder{c.info.orderno(),    c.info.stockid(),    c.info.orderdirection(),
                        c.info.ordertype(),  c.info.orderprice(), c.info.orderamount(),
                        c.info.dealamount(), c.info.dealprice(),  c.info.orderstatus()};
    // The push carries running totals, so a fill is the difference. From 100 dealt at an average
    // of 10 to 300 at 11, the new 200 cost 3,300 - 1,000 = 2,300, or 11.5 a share.
    const qint64 quantity = order.dealt - before.dealt;
    // A push that deals nothing new, such as a cancel, has updated orders_ above and needs no word
    // to the model.
    if (quantity <= 0) continue;
    // The fill's own price, from the order's average before and after it.
    const double price =
        (order.avgPrice * double(order.dealt) - before.avgPrice * double(before.dealt)) / double(quantity);
    happened << QStringLiteral("  fill: %1 #%2 %3 %4 at %5%6")
                    .arg(c.uid)
                    .arg(order.orderNo)
                    .arg(sideOf(order.direction), amount(quantity))
                    .arg(std::round(price * 10000) / 10000)
                    .arg(order.closes() ? QStringLiteral(" (close)") : QString());
    broken << model.filled(c.uid, order, quantity, price);
  }
  return broken;
}
