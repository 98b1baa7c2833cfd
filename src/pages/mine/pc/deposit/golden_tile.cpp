/*
 * Draws the tile by hand and turns a left click into the caller's callback. The constructor loads
 * both pictures once, and each paint lays the ground, then the mark and label as one centred row,
 * then the hover veil on top. The enter and leave handlers only flip the hover flag and ask for a
 * repaint.
 */
#include "pages/mine/pc/deposit/golden_tile.h"

#include "common/fixed_colors.h"
#include "common/qd_theme_image.h"
#include "common/style_text.h"
#include "pages/mine/pc/money/money_colors.h"
#include "utils/common/file_util.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kGoldenIcon = QStringLiteral("assets/pc/images/trade_golden_icon.png");

}  // namespace

GoldenTile::GoldenTile(const QString& label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      label_(label),
      onTap_(std::move(onTap)),
      ground_(FileUtil::assetPath(QDThemeImage::instance().configImage(QStringLiteral("trade_golden_bg")))),
      icon_(FileUtil::assetPath(kGoldenIcon)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

void GoldenTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), ground_);
  QFont font = StyleText::pixelFont(kLabelPx);
  font.setWeight(QFont::ExtraBold);
  const int labelWidth = QFontMetrics(font).horizontalAdvance(label_);
  const int rowWidth = kIconSize + kIconGap + labelWidth;
  // Centres mark, gap and label as one block: a label 56 wide gives a row of 16 + 6 + 56 = 78, so
  // the mark starts at (320 - 78) / 2 = 121 and the label at 143.
  const int left = (width() - rowWidth) / 2;
  const int rowHeight = std::max(kIconSize, QFontMetrics(font).height());
  painter.drawPixmap(QRect(left, kRowTop + (rowHeight - kIconSize) / 2, kIconSize, kIconSize), icon_);
  painter.setFont(font);
  painter.setPen(MoneyColors::current().text);
  painter.drawText(QRect(left + kIconSize + kIconGap, kRowTop, labelWidth + 1, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, label_);
  if (hovered_) {
    // The tap feedback: a light veil while the pointer is over the tile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(FixedColors::kTileHover));
    painter.drawRoundedRect(rect(), 4, 4);
  }
}

void GoldenTile::mouseReleaseEvent(QMouseEvent* event) {
  // The release decides, not the press, so dragging off the tile before letting go cancels the
  // tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void GoldenTile::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void GoldenTile::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}
