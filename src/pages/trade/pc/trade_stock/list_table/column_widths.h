#pragma once

#include <QList>

// Pixel widths of a list table's columns across the table's width: a column
// is either fixed (`px`) or takes a share of what the fixed ones leave, and
// none is narrower than its minimum (its title, say): a share column below it
// takes its minimum and the others split the rest. Widths round on their
// running sum, so the shares fill the room exactly when no minimum is met;
// when the minimums take more than the room the row is wider than the table.
namespace ColumnWidths {

struct Column {
  int share = 0;  // used when `px` is 0
  int px = 0;
  int min = 0;
};

QList<int> fit(const QList<Column>& columns, int available);

}  // namespace ColumnWidths
