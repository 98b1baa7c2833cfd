/*
 * Gives both scroll bars of an area the same thin look and marks the area with a property that
 * fitsWindow reads back.
 */
#include "widgets/style/thin_scroll_bars.h"

#include "common/theme_colors.h"
#include "widgets/style/plain_styles.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {
constexpr char kFitsWindow[] = "qdScrollsToFitWindow";
}

void ThinScrollBars::apply(QAbstractScrollArea* area) {
  // The colour is written into the sheets here, so a change of theme needs another call.
  const QColor thumb = ThemeColors::current().textMuted;
  // Half the width rounds the thumb's ends fully; four times the width keeps it long enough to
  // grab.
  area->verticalScrollBar()->setStyleSheet(PlainStyles::thinScrollBar(kWidth, thumb, kWidth / 2, kWidth * 4));
  area->horizontalScrollBar()->setStyleSheet(PlainStyles::scrollStrip(kWidth, thumb, kWidth / 2));
  area->setProperty(kFitsWindow, true);
}

bool ThinScrollBars::fitsWindow(const QAbstractScrollArea* area) { return area->property(kFitsWindow).toBool(); }
