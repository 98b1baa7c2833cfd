/*
 * Paints the table's title row by hand and answers tooltip requests for it. Both paths take the
 * translated titles and the rectangles from titleRect(), so the tooltip test matches what is
 * drawn. Until setWidths() has delivered widths, only the ground and border appear.
 */
#include "pages/mine/pc/finance/finance_record_header.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/style/eliding.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

FinanceRecordHeader::FinanceRecordHeader(QWidget* parent) : QWidget(parent) {
  setFixedHeight(FinanceMetrics::kHeaderHeight);
  setFont(MineWidgets::pixelFont(FinanceMetrics::kTablePx));
  Eliding::mark(this);
}

void FinanceRecordHeader::setWidths(const QList<int>& widths) {
  // Equal widths return early, so repeated layout passes cause no repaint.
  if (widths == widths_) return;
  widths_ = widths;
  update();
}

QStringList FinanceRecordHeader::titles() const {
  QStringList out;
  for (const auto& column : FinanceRecordTableModel::columns()) out << Texts::tr(column.titleKey);
  return out;
}

QRect FinanceRecordHeader::titleRect(int index) const {
  int x = 0;
  // value() gives 0 for an index past the end, so missing widths add nothing.
  for (int i = 0; i < index; ++i) x += widths_.value(i);
  const int indent = index == 0 ? FinanceMetrics::kRowIndent : 0;
  return QRect(x + indent, 0, widths_.value(index) - indent - FinanceMetrics::kCellTrailing, height());
}

bool FinanceRecordHeader::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QStringList shown = titles();
  for (int i = 0; i < widths_.size() && i < shown.size(); ++i) {
    const QRect cell = titleRect(i);
    // Both edges count as inside, since right() is the rectangle's last pixel. The text is elided
    // with the same font and width as in painting, and a difference means that the title is cut.
    if (cell.left() <= help->pos().x() && help->pos().x() <= cell.right() &&
        fontMetrics().elidedText(shown[i], Qt::ElideRight, cell.width()) != shown[i]) {
      QToolTip::showText(help->globalPos(), shown[i], this, cell);
      return true;
    }
  }
  // Over an uncut title or a gap an old tooltip is hidden, and the ignored event may go on to the
  // parent.
  QToolTip::hideText();
  event->ignore();
  return true;
}

void FinanceRecordHeader::paintEvent(QPaintEvent*) {
  const FinanceColors& colors = FinanceColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.setPen(colors.line);
  // A 1-pixel pen draws one pixel beyond the rectangle's size, so without the -1 the right and
  // bottom lines would fall outside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(colors.label);
  const QStringList shown = titles();
  for (int i = 0; i < widths_.size() && i < shown.size(); ++i) {
    const QRect cell = titleRect(i);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(shown[i], Qt::ElideRight, cell.width()));
  }
}
