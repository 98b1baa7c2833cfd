/*
 * Paints a framed line of text with an optional arrow and reports left clicks to a callback. The
 * setters only store values and ask for a repaint; paintEvent works out the layout each time, from
 * the right edge inwards, so the text gets whatever room the arrow leaves.
 */
#include "pages/mine/pc/finance/finance_drop_field.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/common/file_util.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kFinanceChevronSize = 20;
const QString kFinanceDownPicture = QStringLiteral("assets/pc/images/btn_down.png");

}  // namespace

FinanceDropField::FinanceDropField(int width, int height, int textPx, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), textPx_(textPx) {
  setFixedSize(width, height);
  // Without a callback the field keeps the ordinary cursor, as a tap on it has no effect.
  if (onTap_) setCursor(Qt::PointingHandCursor);
}

void FinanceDropField::setText(const QString& text, bool hint) {
  if (text_ == text && hint_ == hint) return;
  text_ = text;
  hint_ = hint;
  update();
}

void FinanceDropField::setArrow(Arrow arrow, int rightInset) {
  arrow_ = arrow;
  rightInset_ = rightInset;
  update();
}

void FinanceDropField::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void FinanceDropField::paintEvent(QPaintEvent*) {
  const FinanceColors& colors = FinanceColors::current();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.boxBorder, 1));
  // The half-pixel inset centres the 1-pixel pen on whole pixels, keeping the border inside the
  // widget and sharp.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  // `right` is where the text must end, and it moves left once an arrow is drawn. A field 200 wide
  // with inset 5 starts at 195; a chevron of 20 moves it to 175, leaving 165 for text after the
  // indent of 10.
  int right = width() - rightInset_;
  if (arrow_ == Arrow::kPicture) {
    const QRect icon(right - FinanceMetrics::kChangeArrow, (height() - FinanceMetrics::kChangeArrow) / 2,
                     FinanceMetrics::kChangeArrow, FinanceMetrics::kChangeArrow);
    painter.drawPixmap(icon, QPixmap(FileUtil::assetPath(kFinanceDownPicture)));
    right = icon.left();
  } else if (arrow_ == Arrow::kChevron) {
    const QRectF icon(right - kFinanceChevronSize, (height() - kFinanceChevronSize) / 2.0, kFinanceChevronSize,
                      kFinanceChevronSize);
    const QPointF c = icon.center();
    painter.setPen(QPen(colors.chevron, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{{c.x() - 5, c.y() - 2.5}, {c.x(), c.y() + 2.5}, {c.x() + 5, c.y() - 2.5}});
    right = int(icon.left());
  }
  // A hint ignores the colour from setTextColor; while none was set, textColor_ is invalid and the
  // theme's text colour applies.
  painter.setPen(hint_ ? colors.hint : (textColor_.isValid() ? textColor_ : colors.text));
  painter.setFont(MineWidgets::pixelFont(textPx_));
  const QRect room(FinanceMetrics::kPopIndent, 0, qMax(0, right - FinanceMetrics::kPopIndent), height());
  // Elided after setFont, so the width is measured in the font that is drawn.
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text_, Qt::ElideRight, room.width()));
}

void FinanceDropField::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the field cancels the tap.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}
