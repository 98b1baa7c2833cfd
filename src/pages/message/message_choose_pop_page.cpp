/*
 * Paints the three filter rows and turns a left tap into the index of the row under it. Painting
 * and hit testing both go through rowRect, so the picture and the tap areas cannot drift apart.
 * The row in force is fixed at construction: a tap does not move the highlight, it only reports
 * through the callback.
 */
#include "pages/message/message_choose_pop_page.h"

#include "common/theme_colors.h"
#include "pages/message/message_metrics.h"
#include "pages/message/message_painting.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>

namespace M = MessageMetrics;

MessageChoosePopPage::MessageChoosePopPage(int current, std::function<void(int)> choose, QWidget* parent)
    : QWidget(parent), current_(current), choose_(std::move(choose)) {
  setObjectName(QStringLiteral("MessageChoosePopPage"));
  setFixedSize(M::kPopWidth, M::kPopHeight);
  setCursor(Qt::PointingHandCursor);
}

QRect MessageChoosePopPage::rowRect(int row) const {
  return QRect(0, row * M::kPopRowHeight, width(), M::kPopRowHeight);
}

void MessageChoosePopPage::_imageShow(QPainter& painter, const QRect& box, bool flag) {
  MessagePainting::paintChoice(painter, box, flag);
}

void MessageChoosePopPage::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.surface);
  QFont font = painter.font();
  font.setPixelSize(M::kPopFontSize);
  painter.setFont(font);
  for (int row = 0; row < kRows; ++row) {
    const QRect box = rowRect(row);
    const bool chosen = row == current_;
    if (chosen) painter.fillRect(box, colors.rowSelected);
    // The + 1 makes up for QRect's inclusive edges: in row 0 of the 100 wide list right() is 99
    // and center().y() is 14, so the mark spans x 74 to 89 and y 7 to 22, with 10 pixels left at
    // its right and 7 above and below.
    const QRect mark(box.right() - M::kPopRowInset - M::kChoiceSize + 1, box.center().y() - M::kChoiceSize / 2 + 1,
                     M::kChoiceSize, M::kChoiceSize);
    painter.setPen(chosen ? colors.accent : colors.textPrimary);
    painter.drawText(
        QRect(box.left() + M::kPopRowInset, box.top(), mark.left() - box.left() - M::kPopRowInset, box.height()),
        Qt::AlignLeft | Qt::AlignVCenter, Texts::tr(M::filterKey(row)));
    _imageShow(painter, mark, chosen);
  }
}

void MessageChoosePopPage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  for (int row = 0; row < kRows; ++row) {
    if (rowRect(row).contains(at)) {
      // The page's callback dismisses this list, so nothing of the widget is used after the call.
      safeCall(choose_, "filter row tap", row);
      return;
    }
  }
}
