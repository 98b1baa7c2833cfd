#pragma once

#include "universe/universe_generator.h"

#include <QJsonObject>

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

  // The rules record ("data" of "queryMinChange") of `security` at `nowMs`;
  // `kynum` is the extra sellable quantity of the asking customer.
  QJsonObject rulesOf(const UniverseRecord& security, qint64 nowMs, qint64 kynum = 0) const;
  bool tradesAt(const UniverseRecord& security, qint64 nowMs) const;

  // The hand size: per security in Hong Kong, 100 for A shares, 1 in the US.
  static qint64 handOf(const UniverseRecord& security);
  static double marginRateOf(const UniverseRecord& security);
};
