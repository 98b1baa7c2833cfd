#include "pages/trade/pc/trade_stock/list_table/flex_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

FlexColumns::FlexColumns(QTableView* table, QList<Width> widths)
    : QObject(table), table_(table), widths_(std::move(widths)) {
  table_->viewport()->installEventFilter(this);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
  const int total = table_->viewport()->width();
  int fixed = 0;
  int shares = 0;
  for (const Width& w : widths_) {
    fixed += w.px;
    shares += w.px > 0 ? 0 : w.share;
  }
  const int room = std::max(0, total - fixed);
  int used = 0;
  int sharesSeen = 0;
  QHeaderView* header = table_->horizontalHeader();
  for (int i = 0; i < widths_.size(); ++i) {
    const Width& w = widths_[i];
    int width = w.px;
    if (w.px == 0 && shares > 0) {
      // Rounded on the running sum, so that the shares fill the room exactly.
      sharesSeen += w.share;
      const int end = room * sharesSeen / shares;
      width = end - used;
      used = end;
    }
    header->resizeSection(i, width);
  }
}

bool FlexColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::Resize) fit();
  return QObject::eventFilter(watched, event);
}
