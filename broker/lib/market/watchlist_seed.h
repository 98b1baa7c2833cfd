#pragma once

#include <QList>

// The watchlist each customer starts with: about ten securities of the
// universe across the three markets (the held 00700, a security of the pool,
// one of stock type 6, A shares, Hong Kong and US stocks); the corporate
// customer (user 50) starts with an empty watchlist.
namespace WatchlistSeed {

inline constexpr qint64 kEmptyCustomer = 50;

QList<qint64> idsFor(qint64 uid);

}  // namespace WatchlistSeed
