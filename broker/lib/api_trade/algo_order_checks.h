#pragma once

#include "universe/universe_generator.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <variant>

// The checks the server runs on an algorithmic order ("algoTrade") before it
// records it, over the body as sent and what the broker knows of the
// customer. Each refusal is the Chinese "msg" of a business failure.
namespace AlgoOrderChecks {

// What the server knows when the order arrives.
struct Context {
  bool enabled = false;  // the customer's algorithmic trading is on
  QDateTime now;         // the broker's clock, local time
  QJsonObject rules;     // the security's trading rules record ("maxvalue", "handsnum", "minUnitStr")
  QJsonValue config;     // "data" of "queryAlgorithmConfig" (any JSON a test put there)
  qint64 sellable = 0;   // what the customer may sell of the security
};

// An order that passed, as read.
struct Accepted {
  qint64 algoType = 0;  // 1 TWAP, 2 VWAP, 3 Trigger
  const UniverseRecord* security = nullptr;
  QDateTime start, end;
  qint64 priceType = 1;  // 1 limit, 2 market
  double price = 0;      // limit price
  int level = 0;         // market level 1 or 2
  qint64 quantity = 0;
  qint64 tradeType = 1;  // 1 buy, 2 sell
  QString trigger;       // Trigger only
  double triggerPrice = 0;
};

using Outcome = std::variant<Accepted, QString>;

// The body's ten keys must be present (the route checks that first). The
// security comes from the body's "name"; `context` must belong to it, so
// the route reads the security first with securityOf.
const UniverseRecord* securityOf(const QJsonObject& body);
Outcome check(const QJsonObject& body, const Context& context);

// Seconds of trading in [start, end]: the A-share lunch break (11:30-13:00)
// left out.
qint64 tradingSeconds(const UniverseRecord& security, const QDateTime& start, const QDateTime& end);

// The refusals, for tests.
QString notEnabled();
QString unknownSecurity();

}  // namespace AlgoOrderChecks
