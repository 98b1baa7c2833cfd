#pragma once

#include "api_trade/trade_book.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// A customer's book as the REST routes answer it, with the JSON types the
// client reads.
class AssetFigures;

namespace TradeBookJson {

// Filters of the order and deal lists; empty fields filter nothing.
struct Filter {
  QDate from, to;      // inclusive, by the record's date
  QString codeOrName;  // part of the security's code or name
};

// Each position with the price, value, result and margin rate `figures` count it at.
QJsonArray positions(const CustomerBook& book, const AssetFigures& figures);
// The wallet (unit 0, the units' sum) first, then the trading units, each
// with the figures the client works out from them.
QJsonArray units(const CustomerBook& book, const AssetFigures& figures);
// "type" 1: today's orders and those of earlier days still open (they meet
// the market until filled or cancelled, and this list is where the customer
// cancels them); "type" 2: every order; "cancel" 1 includes the
// cancelled ones (both lists ask so: the open-orders list has a tab of
// them); a set `algoId` keeps the orders of the algorithmic order of that uid.
QJsonArray orders(qint64 uid, const CustomerBook& book, qint64 type, bool withCancelled, std::optional<qint64> algoId,
                  const Filter& filter, const QDate& today);
QJsonArray deals(const CustomerBook& book, const Filter& filter);
QJsonArray dealSummary(const CustomerBook& book, const Filter& filter);
// Every algorithmic order, or those of one type (1 TWAP, 2 VWAP, 3 Trigger).
QJsonArray algos(const CustomerBook& book, std::optional<qint64> type);
QJsonArray lendingPool(const CustomerBook& book);

}  // namespace TradeBookJson
