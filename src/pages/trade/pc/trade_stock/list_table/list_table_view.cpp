/*
 * Sets up the table that the trade lists share and turns its input into callbacks. Arrow keys and
 * left taps go to the owner's functions instead of Qt's selection, which is off, so the owner
 * decides which row is chosen and can call scrollToRow to bring it into view. That scroll relies
 * on the fixed row height and per-pixel scrolling set in the constructor. Theme and language
 * changes come in through restyle and retitle.
 */
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"

#include "common/theme_colors.h"
#include "widgets/style/eliding.h"
#include "widgets/style/palette_colors.h"

#include "pages/trade/pc/trade_stock/list_table/list_cell_delegate.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyle>

namespace LM = TradeListMetrics;

ListTableView::ListTableView(QWidget* parent)
    : QTableView(parent), header_(new SortHeaderView(this)), delegate_(new ListCellDelegate(this)) {
  setHorizontalHeader(header_);
  setItemDelegate(delegate_);
  verticalHeader()->hide();
  // Fixed, equal rows let scrollToRow find a row's offset by multiplication alone.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(LM::kRowHeight);
  horizontalHeader()->setFixedHeight(LM::kHeaderHeight);
  setShowGrid(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Makes the scroll bar's value count pixels; per item it would count rows, and scrollToRow's
  // target would be wrong.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setWordWrap(false);
}

void ListTableView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  if (!model) return;
  // Runs again after a reset or a column insertion, since either can bring columns not yet marked.
  const auto markColumns = [this, model] {
    for (int column = 0; column < model->columnCount(); ++column) Eliding::markColumn(this, column);
  };
  markColumns();
  connect(model, &QAbstractItemModel::modelReset, this, markColumns);
  connect(model, &QAbstractItemModel::columnsInserted, this, markColumns);
}

QSize ListTableView::minimumSizeHint() const {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // Counts the sideways bar's height even when it is hidden, so its appearance does not eat into
  // the promised rows.
  return QSize(QTableView::minimumSizeHint().width(),
               horizontalHeader()->height() + LM::kLeastRows * LM::kRowHeight + bar + 2 * frameWidth());
}

void ListTableView::restyle() {
  PaletteColors::set(this, QPalette::Base, ThemeColors::current().background);
  viewport()->update();
  horizontalHeader()->viewport()->update();
}

// Announces all titles as changed, so the header reads them again and a FlexColumns on this model
// refits. The guard keeps an empty model from announcing a range that ends at -1.
void ListTableView::retitle() {
  if (model() && model()->columnCount() > 0)
    Q_EMIT model()->headerDataChanged(Qt::Horizontal, 0, model()->columnCount() - 1);
}

void ListTableView::scrollToRow(int row) {
  // With rows 32 high, row 10 gives 320. If the scroll bar ends at 200, the glide stops there
  // while scrollTarget_ stays 320.
  scrollTarget_ = row * LM::kRowHeight;
  // Two animations would pull the scroll bar to different ends. Stopping the old one also deletes
  // it, and the guarded pointer becomes null by itself once it has finished.
  if (scroll_) scroll_->stop();
  auto* animation = new QPropertyAnimation(verticalScrollBar(), "value", this);
  animation->setDuration(LM::kScrollMs);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  animation->setStartValue(verticalScrollBar()->value());
  animation->setEndValue(qMin(scrollTarget_, verticalScrollBar()->maximum()));
  scroll_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ListTableView::keyPressEvent(QKeyEvent* event) {
  const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  if (!arrow) return QTableView::keyPressEvent(event);
  // Accepted before the repeat check, so a held arrow neither scrolls the table nor travels on to
  // the parent.
  event->accept();
  if (event->isAutoRepeat()) return;
  const auto& step = event->key() == Qt::Key_Up ? onKeyUp : onKeyDown;
  if (step) step();
}

void ListTableView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  // Focus is taken on a tap in the empty area too, so the arrow keys work afterwards.
  setFocus(Qt::MouseFocusReason);
  // A tap the cell callback takes ends here; otherwise the row callback gets it.
  if (index.isValid() && onCellTapped && onCellTapped(index, event->position().toPoint())) return;
  if (index.isValid() && onRowTapped) onRowTapped(index.row());
}
