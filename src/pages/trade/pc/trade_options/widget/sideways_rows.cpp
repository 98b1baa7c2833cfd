/*
 * Keeps a one-column tree view and the title strip above it aligned while the rows scroll
 * sideways. A resize of the viewport or a call of refit sets the column's width; the scroll bar's
 * movement repaints the titles, which ask titleRow where to paint.
 */
#include "pages/trade/pc/trade_options/widget/sideways_rows.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"
#include "widgets/style/sideways_scroll.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

SidewaysRows::SidewaysRows(QTreeView* view, QWidget* titles, int rowHeight, LeastWidth leastWidth)
    : QObject(view), view_(view), titles_(titles), leastWidth_(leastWidth) {
  // The scroll strip's height is added on top, so three full rows remain in view when it shows.
  view_->setMinimumHeight(kLeastRows * rowHeight + OptionContractTable::kStripHeight);
  view_->setHeaderHidden(true);
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(QHeaderView::Fixed);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SidewaysScroll::mark(view_);
  view_->viewport()->installEventFilter(this);
  // The titles scroll with the rows: the edge cuts a title as it cuts the cells under it.
  Eliding::markScrolledStrip(titles_);
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, titles_, qOverload<>(&QWidget::update));
  refit();
}

QRect SidewaysRows::titleRow() const {
  // Both positions are taken in the shared window, so view and titles must sit in the same one.
  // With the viewport 1 px right of the titles and the rows scrolled by 40, the row starts at -39.
  const int left =
      view_->viewport()->mapTo(view_->window(), QPoint()).x() - titles_->mapTo(view_->window(), QPoint()).x();
  return QRect(left + view_->header()->sectionViewportPosition(0), 0, view_->header()->sectionSize(0),
               titles_->height());
}

void SidewaysRows::refit() {
  view_->horizontalScrollBar()->setStyleSheet(PlainStyles::scrollStrip(
      OptionContractTable::kStripHeight, ThemeColors::current().scrollThumb, OptionContractTable::kStripRadius));
  fit();
}

void SidewaysRows::fit() {
  // A view of 900 px with cells needing 1100 gets a column of 1100 and scrolls by 200.
  const int width = std::max(view_->viewport()->width(), leastWidth_());
  if (view_->header()->sectionSize(0) != width) view_->header()->resizeSection(0, width);
  titles_->update();
}

bool SidewaysRows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) fit();
  return QObject::eventFilter(watched, event);
}
