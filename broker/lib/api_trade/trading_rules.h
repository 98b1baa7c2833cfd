#pragma once

#include "http_response.h"
#include "universe/universe_generator.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>

class LocalBroker;

// The trading rules of every security, by market: currency, tick ladder,
// hand size, quantity and amount limits, margin rate, and whether it trades
// now (its market's sessions at the broker's clock). The one copy of these
// rules in the broker; one per broker (`TradingRules::of`).
class TradingRules {
 public:
  static TradingRules& of(LocalBroker& broker);

  // On (the default): every security trades at any hour, so that a new user
  // can order whenever they try the client. Off: only within its sessions.
  bool alwaysOpen = true;

  // What a test puts in place of a security's rules: keys replaced or added,
  // keys left out, the whole "data" of the reply, or the reply's "code" (a
  // number, say). Replaced and removed keys are part of the record every
  // user of the rules reads; "data" and "code" change only the reply.
  struct Override {
    QJsonObject fields;
    QStringList removed;
    std::optional<QJsonValue> data;
    std::optional<QJsonValue> code;
  };
  Override& overrideOf(qint64 id) { return overrides_[id]; }
  void clearOverrides() { overrides_.clear(); }

  // The rules record ("data" of "queryMinChange") of `security` at `nowMs`;
  // `kynum` is the quantity the asking customer may borrow to sell.
  QJsonObject rulesOf(const UniverseRecord& security, qint64 nowMs, qint64 kynum = 0) const;
  // The reply of "queryMinChange": the record, or what a test put in place.
  HttpResponse reply(const UniverseRecord& security, qint64 nowMs, qint64 kynum) const;
  bool tradesAt(const UniverseRecord& security, qint64 nowMs) const;

  // The hand size: per security in Hong Kong, 100 for A shares, 1 in the US.
  static qint64 handOf(const UniverseRecord& security);
  // The smallest quantity of one order: a hand, 200 shares on the STAR board.
  static qint64 minimumOf(const UniverseRecord& security);
  static double marginRateOf(const UniverseRecord& security);
  // 5 for a share of the STAR board (Shanghai 688xxx and 689xxx), else the
  // record's kind (1 when it has none); no other security is of kind 5.
  static qint64 stockTypeOf(const UniverseRecord& security);
  static bool isStarBoard(const UniverseRecord& security);
  // Whether an A share trades through the QFII channel ("qifiState" 1).
  static bool isQfii(const UniverseRecord& security);
  // What one unit of the security's currency costs in HKD when buying: 1 in
  // Hong Kong, the broker's stock buy rate of USD or CNH otherwise.
  static double rateToHkd(const UniverseRecord& security);
  // The decimals the client's order forms round the security's price to
  // (BuyCost::priceDecimals).
  static int formDecimalsOf(const UniverseRecord& security);

 private:
  QHash<qint64, Override> overrides_;
};
