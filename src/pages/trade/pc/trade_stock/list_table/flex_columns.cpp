/*
 * Keeps a table's column widths matched to its viewport. The wanted widths are stored here, and a
 * fit raises each minimum to its title's width, has ColumnWidths split the viewport's width and
 * resizes the header's sections. A fit runs on install, on new widths, on a viewport resize and
 * when the model reports changed titles. The model must be set before install, since the
 * constructor connects to the one it finds.
 */
#include "pages/trade/pc/trade_stock/list_table/flex_columns.h"

#include "pages/trade/pc/trade_stock/list_table/column_widths.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

FlexColumns::FlexColumns(QTableView* table, QList<Width> widths)
    : QObject(table), table_(table), widths_(std::move(widths)) {
  table_->viewport()->installEventFilter(this);
  // Only when the titles take more than the table's width.
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A title of another language may need another width.
  if (table_->model()) connect(table_->model(), &QAbstractItemModel::headerDataChanged, this, &FlexColumns::fit);
}

FlexColumns* FlexColumns::install(QTableView* table, QList<Width> widths) {
  auto* columns = new FlexColumns(table, std::move(widths));
  columns->fit();
  return columns;
}

void FlexColumns::setWidths(QList<Width> widths) {
  widths_ = std::move(widths);
  fit();
}

void FlexColumns::fit() {
  const auto* titles = qobject_cast<const SortHeaderView*>(table_->horizontalHeader());
  QList<ColumnWidths::Column> columns;
  columns.reserve(widths_.size());
  // Without a SortHeaderView the titles count as 0 wide and only the given minimums hold.
  for (int i = 0; i < widths_.size(); ++i)
    columns.append({widths_[i].share, widths_[i].px, std::max(widths_[i].min, titles ? titles->titleWidth(i) : 0)});
  const QList<int> widths = ColumnWidths::fit(columns, table_->viewport()->width());
  QHeaderView* header = table_->horizontalHeader();
  for (int i = 0; i < widths.size(); ++i) header->resizeSection(i, widths[i]);
}

bool FlexColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::Resize) fit();
  // The resize is only observed here: the base filter lets it go on to the viewport.
  return QObject::eventFilter(watched, event);
}
