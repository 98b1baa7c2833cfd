#pragma once

#include <QtGlobal>

#include <optional>

class TradeBook;

// Algorithmic orders are numbered across every customer's book, so that an
// id (or the uid the client asks its stock orders by) names one customer's
// order: a request naming another's gets the ownership reply.
namespace AlgoOwners {

// The id of the next order placed, past every id in any book (the demo
// customer's seeded ones included).
qint64 nextId(TradeBook& book);

// The customer other than `uid` whose order has the id `id`, or the uid
// `algoUid`, while `uid` has none such; nothing otherwise.
std::optional<qint64> otherOfId(TradeBook& book, qint64 uid, qint64 id);
std::optional<qint64> otherOfUid(TradeBook& book, qint64 uid, qint64 algoUid);

}  // namespace AlgoOwners
