#include "trade/order_engine.h"

#include "api_account/account_book.h"
#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "local_broker.h"
#include "market/market_figures.h"
#include "quote/quote_server.h"
#include "trade/order_checks.h"
#include "trade/trade_server.h"
#include "universe/security_master.h"

#include <algorithm>

namespace {

constexpr int kClosingOrder = 9;

OrderEngine::Answer refused(const OrderChecks::Refusal& refusal) {
  OrderEngine::Answer answer;
  answer.errorCode = refusal.errorCode;
  answer.errorMsg = refusal.errorMsg;
  return answer;
}

// What one unit of the security's currency is worth in the order's unit:
// a US share trades in the HKD unit, an A share ("CNY") in the CNH unit at par.
double rateToUnit(const UniverseRecord& s) { return s.type == 2 ? TradingRules::rateToHkd(s) : 1.0; }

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
  const BookUnit* unit = book.unitFor(uid, s->type == 3 ? QStringLiteral("CNH") : QStringLiteral("HKD"));
  const BookUnit* wallet = book.wallet(uid);
  const bool closing = request.ordertype() == kClosingOrder;
  const int direction = request.orderdirection();

  OrderChecks::Context context;
  context.rules = TradingRules::of(*broker_).rulesOf(*s, nowMs, book.lendingAvailable(uid, s->id));
  context.frozen = frozen(uid);
  context.unitMatches = unit && unit->unitId == request.unitid();
  context.tradable = context.rules.value(QStringLiteral("isTradeTime")).toInteger() == 1;
  context.rateToHkd = TradingRules::rateToHkd(*s);
  context.walletAvailable = wallet ? wallet->available() : 0;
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

  BookOrder order;
  order.orderNo = book.reserveOrderNo();
  order.unitId = request.unitid();
  order.stockId = s->id;
  order.tradeFlag = direction;
  order.priceType = request.pricetype();
  order.orderType = request.ordertype();
  order.amount = request.orderqty();
  order.price = request.orderprice();
  order.rateToHkd = context.rateToHkd;
  order.rateToUnit = rateToUnit(*s);
  if (direction == 1 && !closing) {
    order.heldHkd = OrderChecks::buyCost(checked, context);
    order.heldLocal = order.heldHkd / context.rateToHkd * order.rateToUnit;
  }
  qint64 fills = order.amount;
  if (!closing) {
    const Top top = topOf(*s);
    const bool meets =
        direction == 1 ? top.ask > 0 && order.price >= top.ask - 1e-9 : top.bid > 0 && order.price <= top.bid + 1e-9;
    fills = !meets || fill == Fill::None ? 0 : fill == Fill::Half ? order.amount / 2 : order.amount;
  }
  Answer answer;
  answer.orderId = order.orderNo;
  answer.book = [&book, uid, order, fills] {
    book.addOrder(uid, order);
    if (fills > 0) book.fill(uid, order.orderNo, fills, order.price);
  };
  return answer;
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
