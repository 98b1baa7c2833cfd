#pragma once

#include "pages/mine/pc/capital_flow/flow_table.h"

#include <QColor>
#include <QList>
#include <QRect>

struct MineColors;

// Where the capital-flow columns lie in a row and the colour of each tone;
// shared by the header and the rows so that they line up.
namespace FlowColumns {

// The cells' rectangles in `row`: a 10-pixel gap, then the columns by weight.
QList<QRect> cellRects(const QList<FlowTable::Column>& columns, const QRect& row);
QColor toneColor(FlowTable::Tone tone, const MineColors& colors);

}  // namespace FlowColumns
