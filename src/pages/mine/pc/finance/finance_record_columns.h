#pragma once

#include <QList>

// The widths of the records table's columns in a row `width` wide: the
// first column also holds the row's 10-pixel indent, the rest share the
// room by weight, the last one taking what rounding leaves.
namespace FinanceRecordColumns {

QList<int> widths(int width);

}  // namespace FinanceRecordColumns
