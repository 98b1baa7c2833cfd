#include "trade/order_engine.h"

#include "api_account/account_book.h"
#include "api_trade/asset_figures.h"
#include "api_trade/buying_power.h"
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

#include <algorithm>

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
  const qint64 nowMs = BrokerClock::of(*broker_).nowMs();
  const CustomerBook& customer = book.customer(uid);
  const BookUnit* unit = book.unitFor(uid, namedUnitCurrencyOf(*s));
  const bool closing = request.ordertype() == kClosingOrder;
  const int direction = request.orderdirection();

  OrderChecks::Context context;
  context.rules = TradingRules::of(*broker_).rulesOf(*s, nowMs, book.lendingAvailable(uid, s->id));
  context.frozen = frozen(uid);
  context.unitMatches = unit && unit->unitId == request.unitid();
  context.tradable = context.rules.value(QStringLiteral("isTradeTime")).toInteger() == 1;
  context.rateToHkd = TradingRules::rateToHkd(*s);
  context.priceDecimals = TradingRules::formDecimalsOf(*s);
  context.walletAvailable = BuyingPower::ofCustomer(*broker_, uid);
  context.sellable = customer.availableToSell(s->id);
  context.borrowable = std::max<qint64>(
      0, context.rules.value(QStringLiteral("kynum")).toInteger() - customer.borrowedByOpenSells(s->id));
  if (const BookPosition* held = book.position(uid, s->id); held && held->openType == 2 && direction == 1)
    context.closable = held->count;
  else if (direction == 2)
    context.closable = context.sellable;
  const OrderChecks::Order checked{direction, request.orderqty(), request.orderprice()};
  const auto refusal =
      closing ? OrderChecks::closingOrder(checked, context) : OrderChecks::limitOrder(checked, context);
  if (refusal) return refused(*refusal);

  BookOrder order = bookable(uid, *s, direction, request.orderqty(), request.orderprice(),
                             direction == 1 && !closing ? OrderChecks::buyCost(checked, context) : 0);
  order.orderNo = book.reserveOrderNo();
  order.priceType = request.pricetype();
  order.orderType = request.ordertype();
  order.atMarket = true;
  Answer answer;
  answer.orderId = order.orderNo;
  answer.book = [this, &book, uid, order] {
    book.addOrder(uid, order);
    MarketMatcher::of(*broker_).match(uid, order.orderNo);
  };
  return answer;
}

BookOrder OrderEngine::bookable(qint64 uid, const UniverseRecord& s, int direction, qint64 quantity, double price,
                                double buyCost) const {
  const TradeBook& book = TradeBook::of(*broker_);
  BookOrder order;
  const BookUnit* unit = book.unitFor(uid, AssetFigures::unitCurrencyOf(s));
  order.unitId = unit ? unit->unitId : 0;
  order.stockId = s.id;
  order.tradeFlag = direction;
  order.priceType = 2;
  order.amount = quantity;
  order.price = price;
  // The hold in the security's currency, on the unit of that currency.
  order.held = buyCost / TradingRules::rateToHkd(s);
  return order;
}

std::optional<qint64> OrderEngine::placeForAlgo(qint64 uid, qint64 algoUid, const UniverseRecord& s, int direction,
                                                qint64 quantity, double price) {
  TradeBook& book = TradeBook::of(*broker_);
  const qint64 nowMs = BrokerClock::of(*broker_).nowMs();
  OrderChecks::Context context;
  context.rules = TradingRules::of(*broker_).rulesOf(s, nowMs, book.lendingAvailable(uid, s.id));
  context.rateToHkd = TradingRules::rateToHkd(s);
  context.priceDecimals = TradingRules::formDecimalsOf(s);
  const OrderChecks::Order checked{direction, quantity, price};
  if (direction == 1) {
    context.walletAvailable = BuyingPower::ofCustomer(*broker_, uid);
    if (quantity > OrderChecks::buyableQuantity(price, context)) return std::nullopt;
  }
  const double cost = direction == 1 ? OrderChecks::buyCost(checked, context) : 0;
  const CustomerBook& customer = book.customer(uid);
  const qint64 borrowable = std::max<qint64>(0, book.lendingAvailable(uid, s.id) - customer.borrowedByOpenSells(s.id));
  if (direction == 2 && quantity > customer.availableToSell(s.id) + borrowable) return std::nullopt;
  BookOrder order = bookable(uid, s, direction, quantity, price, cost);
  order.algoId = algoUid;
  order.atMarket = true;
  const qint64 orderNo = book.addOrder(uid, order);
  MarketMatcher::of(*broker_).match(uid, orderNo);
  return orderNo;
}

OrderEngine::Answer OrderEngine::cancel(qint64 uid, const CancelReq& request) {
  TradeBook& book = TradeBook::of(*broker_);
  const BookOrder* order = book.order(uid, request.orderid());
  Answer answer = order && order->isOpen() ? Answer{} : refused(OrderChecks::notCancellable());
  answer.orderId = request.orderid();
  if (answer.errorCode == 0) answer.book = [&book, uid, orderNo = request.orderid()] { book.cancel(uid, orderNo); };
  return answer;
}

void OrderEngine::changeMarginRate(qint64 stockId, double rate) {
  TradingRules::of(*broker_).overrideOf(stockId).fields.insert(QStringLiteral("marginRate"), rate);
  broker_->component<TradeServer>().push(ST_MSG_MARGINRATE);
}
