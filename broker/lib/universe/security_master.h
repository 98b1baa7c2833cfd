#pragma once

#include "universe/universe_generator.h"

#include <QHash>
#include <QList>
#include <QString>

// The broker's one list of securities: the server's copy of the universe.
// Every id and inner code the client can send resolves here; every demo
// record of the broker (holdings, orders, watchlists, option underlyings,
// funds flows) names its security by a record of this list. Made once per
// process and never changed.
class SecurityMaster {
 public:
  static const SecurityMaster& instance();

  const QList<UniverseRecord>& all() const { return records_; }
  const UniverseRecord* byId(qint64 id) const;
  // An inner code listed twice (a Hong Kong code listed again in the US
  // block) resolves to its first listing.
  const UniverseRecord* byInnerCode(const QString& innerCode) const;
  // byId, with the id as decimal text (how the client sends most ids).
  const UniverseRecord* byIdText(const QString& id) const;

  // The currency of a market type: "HKD", "USD" or "CNY".
  static QString currencyOf(int type);

 private:
  SecurityMaster();

  QList<UniverseRecord> records_;
  QHash<qint64, qsizetype> byId_;
  QHash<QString, qsizetype> byInnerCode_;
};
