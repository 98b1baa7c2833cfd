/*
 * Keeps each user's security ids in one hash behind one mutex: every public call takes the lock,
 * then reaches the list through a helper that seeds it on first use.
 */
#include "market/market_watchlist.h"

#include "market/watchlist_seed.h"

// The caller must hold mutex_ and finish with the reference before releasing it, since it points
// into lists_.
QList<qint64>& MarketWatchlist::entries(qint64 uid) {
  auto it = lists_.find(uid);
  if (it == lists_.end()) it = lists_.insert(uid, WatchlistSeed::idsFor(uid));
  return *it;
}

QList<qint64> MarketWatchlist::list(qint64 uid) {
  QMutexLocker lock(&mutex_);
  return entries(uid);
}

bool MarketWatchlist::contains(qint64 uid, qint64 securityId) {
  QMutexLocker lock(&mutex_);
  return entries(uid).contains(securityId);
}

void MarketWatchlist::add(qint64 uid, qint64 securityId) {
  QMutexLocker lock(&mutex_);
  QList<qint64>& list = entries(uid);
  if (!list.contains(securityId)) list.append(securityId);
}

void MarketWatchlist::remove(qint64 uid, qint64 securityId) {
  QMutexLocker lock(&mutex_);
  entries(uid).removeAll(securityId);
}
