/*
 * Draws a fixed-size box with a rounded border, one line of text and an optional arrow at the
 * right, and runs a callback when clicked. setText() and setArrow() store a value and ask for a
 * repaint if it changed; paintEvent() draws everything anew from the stored values.
 */
#include "pages/mine/pc/mine_box.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/common/file_util.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int kTextInset = 8;
// Centred texts (the date ranges) need nearly the whole box.
constexpr int kCentredInset = 2;
}  // namespace

MineBox::MineBox(int width, int height, Qt::Alignment alignment, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), alignment_(alignment), onTap_(std::move(onTap)) {
  setFixedSize(width, height);
  setCursor(Qt::PointingHandCursor);
}

void MineBox::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void MineBox::setArrow(const QString& path) {
  if (path == arrow_) return;
  arrow_ = path;
  update();
}

void MineBox::paintEvent(QPaintEvent*) {
  using namespace MineMetrics;
  const MineColors& colors = MineColors::current();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colors.boxBorder);
  // Half a pixel inwards puts the one-pixel outline on pixel centres, so it stays sharp and inside
  // the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
  // In a box 100 wide without an arrow, centred text gets 96 pixels and other text 84.
  const int inset = alignment_ & Qt::AlignHCenter ? kCentredInset : kTextInset;
  QRect textRect = rect().adjusted(inset, 0, -inset, 0);
  if (!arrow_.isEmpty()) {
    const QRect icon(width() - kTextInset - kArrowWidth, (height() - kArrowWidth) / 2, kArrowWidth, kArrowWidth);
    painter.drawPixmap(icon, QPixmap(FileUtil::assetPath(arrow_)));
    // Leaves one blank pixel column between the text and the icon.
    textRect.setRight(icon.left() - 2);
  }
  painter.setPen(colors.text);
  painter.setFont(MineWidgets::pixelFont(kFlowPx));
  painter.drawText(textRect, alignment_ | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text_, Qt::ElideRight, textRect.width()));
}

void MineBox::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the box and released outside does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
