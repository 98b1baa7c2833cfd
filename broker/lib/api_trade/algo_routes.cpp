// Algorithmic orders of the REST service: the list, the stop (of the
// customer's waiting or running order, cancelling its stock orders on
// request; another customer's gets the ownership reply), the order itself
// (checked as the server checks it, numbered across every customer's book,
// then recorded first in the customer's list) and the configuration of
// sub-orders.

#include "api_trade/algo_config.h"
#include "api_trade/algo_order_checks.h"
#include "api_trade/algo_owners.h"
#include "api_trade/open_claims.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_book_json.h"
#include "api_trade/trading_rules.h"

#include "api_account/account_book.h"
#include "broker_clock.h"
#include "broker_modules.h"
#include "local_broker.h"
#include "market/tick_ladder.h"
#include "quote/quote_server.h"
#include "rest/rest_params.h"

#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

using RestParams::serve;

// The same list gives serveReply() its keys and the handler the keys to copy into the body for
// check(), so the two cannot drift apart.
const QStringList& algoKeys() {
  static const QStringList keys = {"algoType", "name", "startTime", "endTime", "priceType",
                                   "price",    "num",  "tradeType", "trigger", "triggerPrice"};
  return keys;
}

// Builds the book entry from an order that check() accepted. It relies on a non-null security and
// a type of 1 to 3, since both are used here without a test; names[0] only fills the unused index.
BookAlgo recordOf(const AlgoOrderChecks::Accepted& order, qint64 id, const QDateTime& now, const QuoteServer& quotes) {
  static const char* const names[] = {"", "TWAP", "VWAP", "Trigger"};
  const UniverseRecord& s = *order.security;
  BookAlgo algo;
  algo.id = id;
  algo.type = order.algoType;
  algo.name = QString::fromLatin1(names[order.algoType]);
  const bool trigger = order.algoType == 3;
  // Waiting for its window or its trigger; the runner moves it on (AlgoRunner).
  algo.status = QStringLiteral("1");
  algo.statusName = trigger ? QStringLiteral("待触发") : QStringLiteral("待执行");
  algo.runs = true;
  algo.level = order.level;
  algo.stockId = s.id;
  algo.priceType = order.priceType;
  // For a market order, levels count from 1 and the price list from 0, so a buy at level 2 shows
  // the second ask price. With no shown book the price keeps the value a new BookAlgo has.
  if (order.priceType == 1) {
    algo.price = order.price;
  } else {
    // A market order shows the level it takes on the other side, as the market shows it.
    if (const std::optional<QuoteServer::ShownBook> shown = quotes.shownBookOf(s.innerCode))
      algo.price = (order.tradeType == 1 ? shown->askPrices : shown->bidPrices).value(order.level - 1);
  }
  algo.quantity = order.quantity;
  algo.tradeType = order.tradeType;
  algo.start = order.start;
  algo.end = order.end;
  algo.created = now;
  if (trigger) {
    algo.triggerCondition = order.trigger;
    // Stored as text with the security's own number of decimals, so finer digits in the request
    // are rounded away.
    algo.triggerPrice = QString::number(order.triggerPrice, 'f', TickLadder::decimals(s));
  }
  return algo;
}

void installAlgo(LocalBroker& broker) {
  // The handlers below keep references to the broker's components and run on later requests, so
  // those components must live as long as the routes.
  RestCore& core = RestCore::of(broker);
  TradeBook& book = TradeBook::of(broker);
  // Held by reference and read at request time, so a change to data shows in the next answer and
  // the next order check.
  const AlgoConfig& config = AlgoConfig::of(broker);
  serve(core, QStringLiteral("FinanceAppAPI/algo/algoQuery"), {}, [&book](const RestCall& call) {
    return QJsonValue(TradeBookJson::algos(book.customer(call.uid), RestParams::integer(call, "algoType")));
  });
  // stopType 1 stops placing orders; 2 also cancels its open stock orders.
  RestParams::serveReply(
      core, QStringLiteral("FinanceAppAPI/algo/algoStop"), {"stopType", "id"}, [&core, &book](const RestCall& call) {
        const std::optional<qint64> stopType = RestParams::integer(call, "stopType");
        if (stopType != 1 && stopType != 2) return RestParams::failure(QStringLiteral("终止类型错误"));
        const std::optional<qint64> id = RestParams::integer(call, "id");
        // The owner is looked up before stopAlgo(), so that another customer's order gets the
        // ownership reply and stays untouched. An unreadable id skips the lookup and is passed on
        // empty for stopAlgo() to judge.
        if (const std::optional<qint64> owner = id ? AlgoOwners::otherOfId(book, call.uid, *id) : std::nullopt)
          return core.refuseForeign(call, QStringLiteral("算法单"), *owner);
        const std::optional<QString> refusal = book.stopAlgo(call.uid, id, stopType == 2);
        if (refusal) return RestParams::failure(*refusal);
        return RestCore::ok(QJsonValue());
      });
  RestParams::serveReply(core, QStringLiteral("FinanceAppAPI/algo/algoTrade"), algoKeys(),
                         [&broker, &book, &config](const RestCall& call) {
                           QJsonObject body;
                           for (const QString& key : algoKeys()) body.insert(key, RestParams::json(call, key));
                           // One reading of the clock serves the window check, the trading rules
                           // and the creation time, so they cannot disagree.
                           const QDateTime now = QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker).nowMs());
                           AlgoOrderChecks::Context context;
                           context.enabled = AccountBook::of(broker).algorithmOn(call.uid);
                           context.now = now;
                           context.config = config.data;
                           // Rules and sellable quantity belong to one security, so it is resolved
                           // before check(). When it is not found they stay empty, and check()
                           // refuses the order before it reads them.
                           if (const UniverseRecord* s = AlgoOrderChecks::securityOf(body)) {
                             const OpenClaims claims(book.customer(call.uid), s->id);
                             const qint64 lendable = claims.lendable();
                             context.rules = TradingRules::of(broker).rulesOf(*s, now.toMSecsSinceEpoch(), lendable);
                             // A sale may draw on the customer's own sellable shares plus the
                             // lendable ones; rulesOf() gets the same lendable figure.
                             context.sellable = claims.sellable() + lendable;
                           }
                           const AlgoOrderChecks::Outcome outcome = AlgoOrderChecks::check(body, context);
                           if (const QString* refusal = std::get_if<QString>(&outcome))
                             return RestParams::failure(*refusal);
                           // The id is computed before the order joins the book, as nextId()
                           // returns one past the highest id held there.
                           const BookAlgo algo =
                               recordOf(std::get<AlgoOrderChecks::Accepted>(outcome), AlgoOwners::nextId(book), now,
                                        broker.component<QuoteServer>());
                           // The newest first, as the server lists them.
                           book.customer(call.uid).algos.prepend(algo);
                           return RestCore::ok(QJsonObject{{"id", algo.id}, {"uid", algo.uid()}});
                         });
  // Answers data as it stands, even when it is no object; defaults for bad values are applied only
  // in the order check.
  serve(core, QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"), {},
        [&config](const RestCall&) { return config.data; });
}

}  // namespace

QD_BROKER_MODULE(api_algo, installAlgo)
