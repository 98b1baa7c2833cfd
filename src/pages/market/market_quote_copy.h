#pragma once

class StockInfo;
class YsHqInfo;
struct TickInfo;

// The market list's own copies of a quote into a row: fifteen fields (last
// price, change, change rate, the four level lists, total quantity, previous
// close, open, high, low, limit up, limit down, quote time). Neither touches
// the average price, the last quantity, the optional statistics or the
// currency, which the list does not show.
namespace MarketQuoteCopy {

// A snapshot entry: an empty level list becomes the one-element list [0];
// the row's `selected` flag is cleared only when `clearSelected`.
void snapshot(StockInfo& stock, const TickInfo& tick, bool clearSelected);

// A snapshot entry into a watchlist entry: lists as they come (an empty
// list stays empty); `selected` stays.
void snapshotAsIs(StockInfo& stock, const TickInfo& tick);

// A live quote: lists as they come (an empty list stays empty), quantities
// as integers.
void live(StockInfo& stock, const YsHqInfo& quote);

}  // namespace MarketQuoteCopy
