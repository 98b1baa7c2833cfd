/*
 * Holds each customer's option orders as JSON objects in memory and answers lookups, filtered
 * pages and new exercise orders from them. Work on one customer goes through customer(), which
 * seeds the list on first use and then copies in open orders the option book has gained since.
 * Callers change an order in place through the pointer order() returns, so revocations and changes
 * live in the desk's copy. Reach the desk through of(), because it attaches the broker that the
 * clock and the take-over need.
 */
#include "api_trade/option_order_desk.h"

#include "api_trade/option_book.h"

#include "broker_clock.h"
#include "local_broker.h"
#include "universe/security_master.h"

#include <QDateTime>

#include <algorithm>

namespace {

// page() parses the first ten characters of createDate as an ISO date, so this format must keep
// starting with yyyy-MM-dd.
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Keys the order detail carries and the list record leaves out.
const char* const kDetailOnlyKeys[] = {"priceTypeStr", "principalEn", "principalAppleEn", "ykMoney",
                                       "innerCode",    "optionStyle", "optionCate",       "marketType"};

// The underlyings of the seeded orders: codes the demo user holds or watches.
const char* const kSeedUnderlyings[] = {"00700_XHKG", "00005_XHKG", "00388_XHKG", "600519_XSHG"};

// Starts at code i mod 4 and tries the other three in turn, so order 5 asks for 00005_XHKG first.
// Null only when the universe has none of the four.
const UniverseRecord* seedUnderlying(int i) {
  const SecurityMaster& master = SecurityMaster::instance();
  for (int k = 0; k < 4; ++k)
    if (const UniverseRecord* r = master.byInnerCode(QString::fromLatin1(kSeedUnderlyings[(i + k) % 4]))) return r;
  return nullptr;
}

// A null stock writes id 0, empty texts, type 0 and HKD. Callers that know the currency set cny
// after this call, since it overwrites the field.
void putStock(QJsonObject& order, const UniverseRecord* stock) {
  order["stockId"] = stock ? stock->id : 0;
  order["stockName"] = stock ? stock->name : QString();
  order["stockCode"] = stock ? stock->code : QString();
  order["innerCode"] = stock ? stock->innerCode : QString();
  order["marketType"] = stock ? stock->type : 0;
  order["cny"] = stock && stock->type == 3 ? QStringLiteral("CNY") : QStringLiteral("HKD");
}

bool contains(const QJsonObject& order, const char* key, const QString& text) {
  return order.value(QLatin1String(key)).toString().contains(text, Qt::CaseInsensitive);
}

}  // namespace

OptionOrderDesk& OptionOrderDesk::of(LocalBroker& broker) {
  OptionOrderDesk& desk = broker.component<OptionOrderDesk>();
  desk.attach(&broker);
  return desk;
}

qint64 OptionOrderDesk::nowMs() const {
  return broker_ ? BrokerClock::of(*broker_).nowMs() : QDateTime::currentMSecsSinceEpoch();
}

QString OptionOrderDesk::stateText(qint64 state) {
  static const char* const kTexts[] = {"", "待风控确认", "待确认", "交易中", "变更中", "已交易", "已完成", "已关闭"};
  return state >= 1 && state <= 7 ? QString::fromUtf8(kTexts[state]) : QString();
}

QString OptionOrderDesk::wayText(qint64 priceType) {
  static const char* const kTexts[] = {"", "限价", "均价", "市价"};
  return priceType >= 1 && priceType <= 3 ? QString::fromUtf8(kTexts[priceType]) : QStringLiteral("其他");
}

// An absent canUpdate reads as 0, so an order in state 3 without the key can't be changed.
bool OptionOrderDesk::changeable(const QJsonObject& order) {
  return order.value("orderState").toInteger() == kChangeableState && order.value("canUpdate").toInteger() == 1;
}

QJsonObject OptionOrderDesk::listRecord(const QJsonObject& detail) {
  QJsonObject out = detail;
  for (const char* key : kDetailOnlyKeys) out.remove(QLatin1String(key));
  return out;
}

// Seeds once, then looks for new option book orders on each call, so seeded orders end up below
// those taken over. The returned reference lasts until another customer is added, as a QHash may
// move its values when it grows.
OptionOrderDesk::Customer& OptionOrderDesk::customer(qint64 uid) {
  Customer& c = customers_[uid];
  if (!c.seeded) {
    c.seeded = true;
    seed(uid, c);
  }
  takeOverOpenOrders(uid, c);
  return c;
}

const QList<QJsonObject>& OptionOrderDesk::orders(qint64 uid) { return customer(uid).orders; }

// The pointer leads into the customer's list and is good until that list changes; a later
// customer() call may prepend to it.
QJsonObject* OptionOrderDesk::order(qint64 uid, qint64 id) {
  for (QJsonObject& o : customer(uid).orders)
    if (o.value("id").toInteger() == id) return &o;
  return nullptr;
}

// Seeded ids are the same 5001 to 5040 for each customer, so an id alone may fit several. Ask this
// only after order() has missed in the caller's own list.
std::optional<qint64> OptionOrderDesk::orderOwner(qint64 id) const {
  for (auto it = customers_.cbegin(); it != customers_.cend(); ++it)
    for (const QJsonObject& o : it->orders)
      if (o.value("id").toInteger() == id) return it.key();
  return std::nullopt;
}

// Counts on past the page so that count gets the total. With 40 matches, page 2 of 30 starts at
// 30, returns 10 records and sets count to 40.
QJsonArray OptionOrderDesk::page(qint64 uid, const OptionOrderFilter& f, qint64 pageNum, qint64 pageSize,
                                 qint64* count) {
  QJsonArray out;
  qint64 kept = 0;
  const qint64 first = std::max<qint64>(0, (pageNum - 1) * pageSize);
  for (const QJsonObject& o : customer(uid).orders) {
    if (!f.orderNo.isEmpty() && !contains(o, "orderNo", f.orderNo)) continue;
    if (!f.codeOrName.isEmpty() && !contains(o, "stockCode", f.codeOrName) && !contains(o, "stockName", f.codeOrName))
      continue;
    const QDate day = QDate::fromString(o.value("createDate").toString().left(10), Qt::ISODate);
    if ((f.from.isValid() && day < f.from) || (f.to.isValid() && day > f.to)) continue;
    if (f.status != 0 && o.value("orderState").toInteger() != f.status) continue;
    // An order without a type is an exercise order, as the client shows it.
    const qint64 type = o.value("orderType").toInteger(2);
    if (f.orderType == 1 && type != 1) continue;
    if (f.orderType == 2 && type == 1) continue;
    if (kept >= first && kept < first + pageSize) out.append(listRecord(o));
    ++kept;
  }
  if (count) *count = kept;
  return out;
}

// Builds 40 orders from the index and the current date, so the same day gives each customer the
// same set apart from the uid. The remainders of i spread states, types, price ways and absent
// fields over the list.
void OptionOrderDesk::seed(qint64 uid, Customer& c) {
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs());
  const QDate today = now.date();
  // 36 orders of today, newest first, then four of earlier days.
  static const qint64 kStates[] = {3, 3, 1, 2, 3, 4, 5, 6, 7};
  static const qint64 kAgo[] = {3, 10, 40, 70};
  const QString contractNos[] = {QStringLiteral("OC9101"), QStringLiteral("OC9102")};
  for (int i = 0; i < 40; ++i) {
    const bool earlier = i >= 36;
    // Order 0 is stamped 15:50 and each next one seven minutes earlier, down to 11:45 for order
    // 35; orders 36 to 39 lie 3, 10, 40 and 70 days back.
    const QDateTime created = earlier ? QDateTime(today.addDays(-kAgo[i - 36]), QTime(10, 15))
                                      : QDateTime(today, QTime(15, 50).addSecs(-qint64(i) * 7 * 60));
    const qint64 id = 5000 + 40 - i;
    const qint64 state = kStates[i % 9];
    // Each i that leaves 6 on division by 7 is an exercise order without orderType below, which
    // matches how page() reads a missing type.
    const bool exercise = i % 3 == 1 || i % 7 == 6;
    const UniverseRecord* stock = seedUnderlying(i);
    QJsonObject o;
    o["id"] = id;
    o["uids"] = uid;
    o["userId"] = uid;
    o["orderNo"] = QStringLiteral("OP%1%2").arg(created.toString(QStringLiteral("yyyyMMdd"))).arg(id);
    if (i % 7 != 6) o["orderType"] = exercise ? 2 : 1;  // some records carry no type
    o["orderTypeStr"] = exercise ? QStringLiteral("行权") : QStringLiteral("建仓");
    // Notionals in whole units; one "0" and one empty among them.
    const qint64 units = exercise ? (i % 5 + 1) * 100000 : (i % 8 + 2) * 500000;
    o["principal"] = i == 5 ? QStringLiteral("0") : i == 11 ? QString() : QString::number(units);
    const qint64 way = i % 4 + 1;  // 4 names no way
    o["priceType"] = way;
    o["priceTypeStr"] = wayText(way);
    // Prices and fees come as numbers or as texts.
    if (i % 2)
      o["orderPrice"] = 360.5 + i;
    else
      o["orderPrice"] = QString::number(350 + i) + QStringLiteral(".00");
    o["orderTime"] = QStringLiteral("09:45-15:55");
    o["createDate"] = created.toString(kDateTime);
    o["exerciseDate"] = today.addDays(60).toString(Qt::ISODate);
    o["orderState"] = state;
    o["orderStateStr"] = stateText(state);
    o["statusStr"] = stateText(state);
    o["changeState"] = 0;
    // Among orders in state 3, order 0 gets 1, order 10 gets 0 and order 19 lacks the key;
    // changeable() accepts just the first kind.
    if (state == kChangeableState && i % 4 != 3) o["canUpdate"] = i % 4 == 2 ? 0 : 1;  // else absent
    putStock(o, stock);
    o["accountCurrency"] = i % 4 == 3 ? QStringLiteral("CNH") : QStringLiteral("HKD");
    o["structs"] = QString::fromLatin1(i % 3 == 0 ? "8080" : i % 3 == 1 ? "9090" : "100%");
    o["timeLimit"] = QString::fromLatin1(i % 2 ? "3M" : "6M");
    o["optionStyle"] = 2;
    o["optionStyleStr"] = QStringLiteral("欧式");
    o["optionCate"] = i % 2 ? 1 : 2;
    o["optionCateStr"] = i % 2 ? QStringLiteral("看涨") : QStringLiteral("看跌");
    o["optionRate"] = QStringLiteral("%1.50%").arg(3 + i % 4);
    // Only states 5 and 6 carry deal figures. Order 6 is in state 5 and gets the price 361.1250
    // and contract OC9101.
    const bool dealt = state == 5 || state == 6;
    o["principalDeal"] = dealt ? o["principal"].toString() : QString();
    o["orderPriceDeal"] = dealt ? QStringLiteral("%1.1250").arg(355 + i) : QString();
    o["contractNo"] = dealt ? contractNos[i % 2] : QString();
    if (exercise) {
      o["optionUid"] = 9101 + i % 2;
      o["ykMoney"] = QStringLiteral("%1.50").arg(12000 + i * 100);
      // The cap for later changes, kept as text because the update check reads it with toString().
      // The seeded exercise notionals reach at most 500000 too.
      o["principalAppleXq"] = QStringLiteral("500000");
      o["frozenFee"] = QJsonValue::Null;
    } else {
      o["inquiryUid"] = 3000 + i;
      o["inquiryItemUid"] = 30000 + i;
      if (i % 2)
        o["frozenFee"] = 1234.5 + i;
      else
        o["frozenFee"] = QStringLiteral("%1.00").arg(20000 + i * 10);
      // A few may not grow: their notional stays as it is.
      o["principalAppleEn"] = i % 5 == 4 ? QStringLiteral("100000") : QStringLiteral("5000000");
      o["principalEn"] = i % 4 == 0 ? QStringLiteral("20000.00") : QStringLiteral("8000000.00");
    }
    c.orders.append(o);
  }
}

// Turns an open order of the option book into a detail record that starts out changeable. A stock
// id the universe lacks still gives a record, with empty stock fields.
QJsonObject OptionOrderDesk::fromOpenOrder(const OptionOpenOrder& order) const {
  const UniverseRecord* stock = SecurityMaster::instance().byId(order.stockId);
  QJsonObject o;
  o["id"] = order.id;
  o["orderNo"] = QStringLiteral("OP%1%2").arg(order.created.toString(QStringLiteral("yyyyMMdd"))).arg(order.id);
  o["orderType"] = 1;
  o["orderTypeStr"] = QStringLiteral("建仓");
  o["principal"] = order.principal;
  const qint64 way = order.priceType.toLongLong();
  o["priceType"] = way;
  o["priceTypeStr"] = wayText(way);
  o["orderPrice"] = order.orderPrice;
  o["orderTime"] = order.orderTime;
  o["createDate"] = order.created.toString(kDateTime);
  o["frozenFee"] = order.frozenFee;
  o["inquiryItemUid"] = order.itemUids;
  o["orderState"] = kChangeableState;
  o["orderStateStr"] = stateText(kChangeableState);
  o["statusStr"] = stateText(kChangeableState);
  o["changeState"] = 0;
  o["canUpdate"] = 1;
  putStock(o, stock);
  o["cny"] = order.cny;
  o["accountCurrency"] = order.cny;
  o["optionRate"] = order.optionRate;
  o["optionStyleStr"] = QStringLiteral("欧式");
  o["principalDeal"] = QString();
  o["orderPriceDeal"] = QString();
  o["contractNo"] = QString();
  // The cap for later changes equals the ordered principal, so an update can't raise it.
  o["principalAppleEn"] = order.principal;
  o["principalEn"] = QStringLiteral("8000000.00");
  return o;
}

// Copies each open order once. The id stays in takenOver, so an order revoked or modified here
// isn't replaced by the book's copy at the next query. Without a broker nothing is copied.
void OptionOrderDesk::takeOverOpenOrders(qint64 uid, Customer& c) {
  if (!broker_) return;
  for (const OptionOpenOrder& made : OptionBook::of(*broker_).customer(uid).orders) {
    if (c.takenOver.contains(made.id)) continue;
    c.takenOver.insert(made.id);
    c.orders.prepend(fromOpenOrder(made));
  }
}

// Prepends a changeable exercise order and returns it in place; the reference holds until the list
// changes. customer() runs first, so a new customer's seeded orders lie below it.
QJsonObject& OptionOrderDesk::addExercise(qint64 uid, const QJsonObject& contract, const QString& principal,
                                          qint64 priceType, const QString& orderPrice, const QString& orderTime,
                                          const QString& ykMoney) {
  Customer& c = customer(uid);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs());
  const qint64 id = nextId_++;
  QJsonObject o;
  o["id"] = id;
  o["uids"] = uid;
  o["userId"] = uid;
  o["orderNo"] = QStringLiteral("OP%1%2").arg(now.toString(QStringLiteral("yyyyMMdd"))).arg(id);
  o["orderType"] = 2;
  o["orderTypeStr"] = QStringLiteral("行权");
  o["principal"] = principal;
  o["priceType"] = priceType;
  o["priceTypeStr"] = wayText(priceType);
  o["orderPrice"] = orderPrice;
  o["orderTime"] = orderTime;
  o["createDate"] = now.toString(kDateTime);
  o["optionUid"] = contract.value("id").toInteger();
  o["orderState"] = kChangeableState;
  o["orderStateStr"] = stateText(kChangeableState);
  o["statusStr"] = stateText(kChangeableState);
  o["changeState"] = 0;
  o["canUpdate"] = 1;
  // Must run before cny is set, because the contract's currency overrides the stock's.
  putStock(o, SecurityMaster::instance().byInnerCode(contract.value("innerCode").toString()));
  o["cny"] = contract.value("cny").toString();
  o["accountCurrency"] = contract.value("accountCurrency").toString();
  o["structs"] = contract.value("structStr").toString();
  o["timeLimit"] = contract.value("timeLimit").toString();
  o["optionStyleStr"] = contract.value("optionStyleStr").toString();
  o["exerciseDate"] = contract.value("canNominalDate").toString();
  o["ykMoney"] = ykMoney;
  // Becomes the cap the update check applies to this order's notional.
  o["principalAppleXq"] = contract.value("canNominalPrincipal").toString();
  o["principalDeal"] = QString();
  o["orderPriceDeal"] = QString();
  o["contractNo"] = QString();
  c.orders.prepend(o);
  return c.orders.front();
}
