/*
 * Draws the column titles in the same rectangles that the rows use. It keeps the columns with
 * their text keys and translates them at each paint, so a repaint alone brings a new language.
 */
#include "pages/mine/pc/capital_flow/flow_header.h"

#include "pages/mine/pc/capital_flow/flow_columns.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"

#include <QPainter>

FlowHeader::FlowHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(MineMetrics::kRowHeight); }

void FlowHeader::setColumns(const QList<FlowTable::Column>& columns) {
  columns_ = columns;
  update();
}

QStringList FlowHeader::titles() const {
  QStringList out;
  for (const FlowTable::Column& column : columns_) out << Texts::tr(column.headerKey);
  return out;
}

void FlowHeader::paintEvent(QPaintEvent*) {
  const MineColors& colors = MineColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.setPen(colors.divider);
  // A one-pixel outline reaches one pixel past the rectangle's width and height; without the -1
  // its right and bottom edges would fall outside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(colors.text);
  painter.setFont(MineWidgets::pixelFont(MineMetrics::kFlowPx));
  const QList<QRect> rects = FlowColumns::cellRects(columns_, rect());
  const QStringList shown = titles();
  for (int i = 0; i < rects.size(); ++i) painter.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter, shown[i]);
}
