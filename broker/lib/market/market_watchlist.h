#pragma once

#include <QHash>
#include <QList>
#include <QMutex>

// The watchlists of the broker's users: security ids in the order added.
// Every user starts with a seeded list.
class MarketWatchlist {
 public:
  QList<qint64> list(qint64 uid);
  bool contains(qint64 uid, qint64 securityId);
  void add(qint64 uid, qint64 securityId);  // once; a repeat keeps its place
  void remove(qint64 uid, qint64 securityId);

 private:
  QList<qint64>& entries(qint64 uid);

  QMutex mutex_;
  QHash<qint64, QList<qint64>> lists_;
};
