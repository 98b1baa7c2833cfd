/*
 * Decides orders and cancels from the broker's book and rules, and leaves the change itself to the
 * caller: order() and cancel() return an Answer whose book function is empty on a refusal. An
 * order goes through contextFor, which gathers rules, rates, money and claims, then through
 * OrderChecks, then through bookable, which builds the book's record with its hold. placeForAlgo
 * shares that path but runs only the share and money check and books at once. No order is kept
 * here; each call reads the broker's components afresh.
 */
#include "trade/order_engine.h"

#include "api_account/account_book.h"
#include "api_trade/asset_figures.h"
#include "api_trade/buying_power.h"
#include "api_trade/open_claims.h"
#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "market/market_figures.h"
#include "quote/quote_server.h"
#include "trade/market_matcher.h"
#include "trade/order_checks.h"
#include "trade/trade_server.h"
#include "universe/security_master.h"

namespace {

constexpr int kClosingOrder = 9;

// The unit an order names, as the client picks it by the security's
// currency: the CNH unit for A shares, the HKD unit for every other, US
// shares included (whose money sits in the USD unit).
QString namedUnitCurrencyOf(const UniverseRecord& s) {
  const QString money = AssetFigures::unitCurrencyOf(s);
  return money == QLatin1String("CNH") ? money : QStringLiteral("HKD");
}

OrderEngine::Answer refused(const OrderChecks::Refusal& refusal) {
  OrderEngine::Answer answer;
  answer.errorCode = refusal.errorCode;
  answer.errorMsg = refusal.errorMsg;
  return answer;
}

}  // namespace

OrderEngine& OrderEngine::of(LocalBroker& broker) {
  OrderEngine& engine = broker.component<OrderEngine>();
  // broker_ starts null and the other methods dereference it, so an engine has to be obtained
  // through here before use.
  engine.broker_ = &broker;
  return engine;
}

bool OrderEngine::frozen(qint64 uid) const { return AccountBook::of(*broker_).isFrozen(uid); }

OrderEngine::Top OrderEngine::topOf(const UniverseRecord& s) const {
  if (auto pushed = broker_->component<QuoteServer>().lastTopOfBook(s.innerCode)) return {pushed->bid, pushed->ask};
  const MarketFigures::Snapshot snap = MarketFigures::snapshot(s, BrokerClock::of(*broker_).nowMs());
  return {snap.bidPrices.value(0), snap.askPrices.value(0)};
}

OrderEngine::Answer OrderEngine::order(qint64 uid, const OrderReq& request) {
  const UniverseRecord* s = SecurityMaster::instance().byId(request.stockid());
  if (!s) return refused(OrderChecks::unknownSecurity());
  TradeBook& book = TradeBook::of(*broker_);
  const BookUnit* unit = book.unitFor(uid, namedUnitCurrencyOf(*s));
  const bool closing = request.ordertype() == kClosingOrder;
  const int direction = request.orderdirection();

  OrderChecks::Context context = contextFor(uid, *s);
  // contextFor leaves these three at false, which the full checks read as reasons to refuse, so
  // they must be set before limitOrder or closingOrder runs. A customer without the named unit
  // counts as a mismatch.
  context.frozen = frozen(uid);
  context.unitMatches = unit && unit->unitId == request.unitid();
  context.tradable = context.rules.value(QStringLiteral("isTradeTime")).toInteger() == 1;
  const OrderChecks::Order checked{direction, request.orderqty(), request.orderprice()};
  const auto refusal =
      closing ? OrderChecks::closingOrder(checked, context) : OrderChecks::limitOrder(checked, context);
  if (refusal) return refused(*refusal);

  // A close reduces a position and holds nothing.
  BookOrder order = bookable(uid, *s, checked, context, !closing);
  // The number is reserved now because the reply carries it, while the order enters the book only
  // when the Answer's function runs.
  order.orderNo = book.reserveOrderNo();
  order.priceType = request.pricetype();
  order.orderType = request.ordertype();
  Answer answer;
  answer.orderId = order.orderNo;
  // Keeps its own copy of the order but refers to the engine and the book, which must outlive it.
  // The order is added first because the matcher is given only its number.
  answer.book = [this, &book, uid, order] {
    book.addOrder(uid, order);
    MarketMatcher::of(*broker_).match(uid, order.orderNo);
  };
  return answer;
}

OrderChecks::Context OrderEngine::contextFor(qint64 uid, const UniverseRecord& s) const {
  OrderChecks::Context context;
  // The claims come first, since the rules are worked out with the quantity they leave lendable.
  context.claims = OpenClaims(TradeBook::of(*broker_).customer(uid), s.id);
  context.rules = TradingRules::of(*broker_).rulesOf(s, BrokerClock::of(*broker_).nowMs(), context.claims.lendable());
  context.rateToHkd = TradingRules::rateToHkd(s);
  context.priceDecimals = TradingRules::formDecimalsOf(s);
  context.walletAvailable = BuyingPower::ofCustomer(*broker_, uid);
  return context;
}

BookOrder OrderEngine::bookable(qint64 uid, const UniverseRecord& s, const OrderChecks::Order& checked,
                                const OrderChecks::Context& context, bool holds) const {
  const TradeBook& book = TradeBook::of(*broker_);
  BookOrder order;
  // This is the unit of the security's own money, not always the one the order named: an order for
  // a US share names the HKD unit and is booked on the USD one.
  const BookUnit* unit = book.unitFor(uid, AssetFigures::unitCurrencyOf(s));
  order.unitId = unit ? unit->unitId : 0;
  order.stockId = s.id;
  order.tradeFlag = checked.direction;
  order.priceType = 2;
  order.amount = checked.quantity;
  order.price = checked.price;
  order.atMarket = true;
  // A buy's hold in the security's currency, on the unit of that currency;
  // a sale's part of its security's short-sale hold follows from the book.
  order.heldFor = holds && checked.direction == 1 ? checked.quantity : 0;
  // buyCost is in HKD, so the rate takes it back to the security's currency: 100 shares at 10 with
  // rate 7.8 and margin rate 0.5 cost 3900 HKD and hold 500.
  order.held = order.heldFor > 0 ? OrderChecks::buyCost(checked, context) / TradingRules::rateToHkd(s) : 0;
  return order;
}

std::optional<qint64> OrderEngine::placeForAlgo(qint64 uid, qint64 algoUid, const UniverseRecord& s, int direction,
                                                qint64 quantity, double price) {
  const OrderChecks::Context context = contextFor(uid, s);
  const OrderChecks::Order checked{direction, quantity, price};
  // The customer, unit, trading time, hand and tick checks are not run on this path, so the
  // context's three flags stay unset.
  if (OrderChecks::sharesAndMoney(checked, context)) return std::nullopt;
  BookOrder order = bookable(uid, s, checked, context, true);
  order.algoId = algoUid;
  const qint64 orderNo = TradeBook::of(*broker_).addOrder(uid, order);
  MarketMatcher::of(*broker_).match(uid, orderNo);
  return orderNo;
}

OrderEngine::Answer OrderEngine::cancel(qint64 uid, const CancelReq& request) {
  TradeBook& book = TradeBook::of(*broker_);
  const BookOrder* order = book.order(uid, request.orderid());
  Answer answer = order && order->isOpen() ? Answer{} : refused(OrderChecks::notCancellable());
  answer.orderId = request.orderid();
  // Captures the number and not the order pointer, so the book looks the order up again when the
  // cancel is carried out.
  if (answer.errorCode == 0) answer.book = [&book, uid, orderNo = request.orderid()] { book.cancel(uid, orderNo); };
  return answer;
}

void OrderEngine::changeMarginRate(qint64 stockId, double rate) {
  // The override is stored before the push, so that a client reading the rules in response finds
  // the new rate.
  TradingRules::of(*broker_).overrideOf(stockId).fields.insert(QStringLiteral("marginRate"), rate);
  broker_->component<TradeServer>().push(ST_MSG_MARGINRATE);
}
