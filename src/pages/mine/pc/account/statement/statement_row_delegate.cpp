/*
 * Draws the statement rows and answers clicks on their buttons without a widget per row. Painting
 * and hit testing both take the button's place from sendRect, so the drawn button and the
 * clickable area stay the same. A hit is reported as a row number through the callback.
 */
#include "pages/mine/pc/account/statement/statement_row_delegate.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"

#include <QMouseEvent>
#include <QPainter>

StatementRowDelegate::StatementRowDelegate(std::function<void(int row)> onSend, QObject* parent)
    : QStyledItemDelegate(parent), onSend_(std::move(onSend)) {}

QRect StatementRowDelegate::sendRect(const QRect& row) {
  using namespace MineMetrics;
  // QRect::right() is left + width - 1. With a right edge of 299, a gap of 10 and a width of 60,
  // the button covers 229 to 288, leaving ten pixels and the border at 299.
  return QRect(row.right() - kRowLeading - kSendWidth, row.top() + (row.height() - kSendHeight) / 2, kSendWidth,
               kSendHeight);
}

void StatementRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  using namespace MineMetrics;
  const MineColors& colors = MineColors::current();
  const QRect row = option.rect;
  // The view uses one painter for its rows, so pen, font and render hint must not leak into the
  // next row.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillRect(row, colors.background);
  painter->setPen(colors.divider);
  // No top line is drawn: the bottom line of the row above serves, and the dialog's separator does
  // for the first row.
  painter->drawLine(row.topLeft(), row.bottomLeft());
  painter->drawLine(row.topRight(), row.bottomRight());
  painter->drawLine(row.bottomLeft(), row.bottomRight());
  painter->setFont(MineWidgets::pixelFont(kFlowPx));
  painter->setPen(colors.text);
  painter->drawText(row.adjusted(kRowLeading, 0, -(kRowLeading + kSendWidth), 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data().toString());
  const QRect send = sendRect(row);
  painter->setPen(colors.sendText);
  // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp under
  // antialiasing.
  painter->drawRoundedRect(QRectF(send).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
  painter->drawText(send, Qt::AlignCenter, Texts::tr(QStringLiteral("发送")));
  painter->restore();
}

QSize StatementRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  using namespace MineMetrics;
  // No width of its own: a list of one column gives each row the viewport's
  // width, which leaves room for the vertical scroll bar once it shows.
  return QSize(0, kRowHeight);
}

bool StatementRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The mouse position and the row's rectangle are both in viewport coordinates, so they compare
  // directly.
  if (mouse->button() != Qt::LeftButton || !sendRect(option.rect).contains(mouse->position().toPoint())) return false;
  if (onSend_) onSend_(index.row());
  return true;
}
