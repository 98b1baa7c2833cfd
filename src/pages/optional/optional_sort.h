#pragma once

#include "pages/splash/splash_state.h"

#include <QList>
#include <QString>

struct OptionalState;

// The watchlist's sort rules. Rule 0 (the initial one) and 2 sort by inner
// code ascending, 1 descending; odd rules 3-29 sort a quote value
// descending and the even rule after each ascending (last price, change,
// change rate, first bid, first bid quantity, first ask, first ask quantity,
// total quantity, previous close, open, high, low, limit up, limit down).
// Texts compare by UTF-16 code units; an empty level list counts as 0. The
// sort is stable: ties keep their order.

// The first rule of a column title key ("代码" 1, "最新价" 3, …; 1 for any
// other key), then `sortUpDown` with it and the next.
void sortColumnName(OptionalState& state, const QString& key);
// Rule a → b, b → 0, anything else → a.
void sortUpDown(OptionalState& state, int a, int b);
// Sorts the all list, then the shown list, by the rule in force; a rule
// outside 0-30 leaves them.
void sortByRule(OptionalState& state);
// Sorts `entries` by `rule` (nothing for a rule outside 0-30).
void sortEntries(QList<StockRef>& entries, int rule);
