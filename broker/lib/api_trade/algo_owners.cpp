/*
 * Searches the algorithmic orders of all customers' books, to number a new order and to find whose
 * order an id names. Both searches fetch the demo customer's book before they ask for
 * customerIds(), so that its seeded orders are counted.
 */
#include "api_trade/algo_owners.h"

#include "api_account/demo_account.h"
#include "api_trade/trade_book.h"

#include <algorithm>
#include <functional>

namespace {

using AlgoMatch = std::function<bool(const BookAlgo&)>;

bool holdsAlgo(const CustomerBook& book, const AlgoMatch& match) {
  return std::any_of(book.algos.begin(), book.algos.end(), match);
}

std::optional<qint64> otherHolder(TradeBook& book, qint64 uid, const AlgoMatch& match) {
  // The customer's own order wins, so an id found in this book is never reported as another's.
  if (holdsAlgo(book.customer(uid), match)) return std::nullopt;
  book.customer(DemoAccount::kUserId);  // the seeded orders, whoever asks first
  for (qint64 other : book.customerIds())
    if (other != uid && holdsAlgo(book.customer(other), match)) return other;
  return std::nullopt;
}

}  // namespace

namespace AlgoOwners {

qint64 nextId(TradeBook& book) {
  book.customer(DemoAccount::kUserId);
  // Starting from 0 makes the first id 1 when no book holds an order.
  qint64 last = 0;
  for (qint64 uid : book.customerIds())
    for (const BookAlgo& algo : book.customer(uid).algos) last = std::max(last, algo.id);
  return last + 1;
}

std::optional<qint64> otherOfId(TradeBook& book, qint64 uid, qint64 id) {
  return otherHolder(book, uid, [id](const BookAlgo& a) { return a.idKnown && a.id == id; });
}

std::optional<qint64> otherOfUid(TradeBook& book, qint64 uid, qint64 algoUid) {
  return otherHolder(book, uid, [algoUid](const BookAlgo& a) { return a.uidKnown && a.uid() == algoUid; });
}

}  // namespace AlgoOwners
