#include "pages/mine/pc/finance/finance_record_header.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"

#include <QPainter>

FinanceRecordHeader::FinanceRecordHeader(QWidget* parent) : QWidget(parent) {
  setFixedHeight(FinanceMetrics::kHeaderHeight);
}

void FinanceRecordHeader::setWidths(const QList<int>& widths) {
  if (widths == widths_) return;
  widths_ = widths;
  update();
}

QStringList FinanceRecordHeader::titles() const {
  QStringList out;
  for (const auto& column : FinanceRecordTableModel::columns()) out << Texts::tr(column.titleKey);
  return out;
}

void FinanceRecordHeader::paintEvent(QPaintEvent*) {
  const FinanceColors& colors = FinanceColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.setPen(colors.line);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(colors.label);
  painter.setFont(MineWidgets::pixelFont(FinanceMetrics::kTablePx));
  const QStringList shown = titles();
  int x = 0;
  for (int i = 0; i < widths_.size() && i < shown.size(); ++i) {
    const QRect cell(x + (i == 0 ? FinanceMetrics::kRowIndent : 0), 0,
                     widths_[i] - (i == 0 ? FinanceMetrics::kRowIndent : 0) - 4, height());
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(shown[i], Qt::ElideRight, cell.width()));
    x += widths_[i];
  }
}
