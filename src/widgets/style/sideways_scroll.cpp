/*
 * Keeps the mark as a dynamic property on the scroll area itself; an area never marked reads as
 * false.
 */
#include "widgets/style/sideways_scroll.h"

#include <QAbstractScrollArea>

namespace {
constexpr char kSideways[] = "qdScrollsSidewaysOnPurpose";
}

void SidewaysScroll::mark(QAbstractScrollArea* area) { area->setProperty(kSideways, true); }

bool SidewaysScroll::isMarked(const QAbstractScrollArea* area) { return area->property(kSideways).toBool(); }
