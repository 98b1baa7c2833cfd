#pragma once

class QAbstractScrollArea;

// A view whose rows are wider than it on purpose (each column at the least
// width its title and values need) scrolls sideways by however little the
// rows overflow; the gallery's layout check takes no such bar for an
// accident of the layout.
namespace SidewaysScroll {

void mark(QAbstractScrollArea* area);
bool isMarked(const QAbstractScrollArea* area);

}  // namespace SidewaysScroll
