/*
 * Paints a market button from its options and works out where the title and the arrow lie.
 * Painting and tap handling share arrowRect(), so the area that reacts is the one the arrow is
 * drawn in. New options replace the old ones and cause a repaint; there are no child widgets to
 * update.
 */
#include "widgets/controls/qd_choose_market_btn.h"

#include "common/theme_colors.h"
#include "utils/common/file_util.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

QDChooseMarketBtn::QDChooseMarketBtn(QDChooseMarketOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setFixedSize(options_.size);
  setCursor(Qt::PointingHandCursor);
}

// The caller's size is overwritten with the current one, so options() goes on matching the size
// fixed in the constructor.
void QDChooseMarketBtn::setOptions(QDChooseMarketOptions options) {
  options.size = options_.size;
  options_ = std::move(options);
  update();
}

// At width 150 the arrow box ends 11 short of the right edge (separator 1, trailing 10) and covers
// x 123 to 138 over the full height.
QRect QDChooseMarketBtn::arrowRect() const {
  if (!options_.hasDropDown) return {};
  const int right = width() - kSeparatorWidth - kTrailing;
  return QRect(right - kArrowWidth, 0, kArrowWidth, height());
}

// With a picture 20 wide the title starts at 46. At width 150 it gets 77 pixels up to the arrow,
// or 93 without one. A button too narrow for it yields width 0, not a negative one.
QRect QDChooseMarketBtn::titleRect() const {
  const int left = kLeading + options_.imageWidth + kImageGap;
  const int right = options_.hasDropDown ? arrowRect().left() : width() - kSeparatorWidth - kTrailing;
  return QRect(left, 0, qMax(0, right - left), height());
}

QString QDChooseMarketBtn::arrowImage() const {
  return QStringLiteral("assets/pc/images/") +
         (options_.isDropDownOpen ? QStringLiteral("quotationlist_icon_retract")
                                  : QStringLiteral("quotationlist_icon_dropdown")) +
         QStringLiteral(".png");
}

void QDChooseMarketBtn::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), options_.isSelected ? colors.tabSelected : colors.background);

  // A picture that cannot be loaded is skipped, but its room stays free because titleRect() counts
  // imageWidth regardless.
  const QPixmap image(FileUtil::assetPath(options_.image));
  if (!image.isNull())
    painter.drawPixmap(QRect(kLeading, (height() - options_.imageWidth) / 2, options_.imageWidth, options_.imageWidth),
                       image);

  const QColor textColor = options_.isSelected ? options_.selectedTextColor : options_.textColor;
  QFont font = painter.font();
  font.setPixelSize(kFontSize);
  painter.setFont(font);
  painter.setPen(textColor);
  const QRect title = titleRect();
  painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(options_.title, Qt::ElideRight, title.width()));

  if (options_.hasDropDown) paintArrow(painter, textColor);
  painter.fillRect(QRect(width() - kSeparatorWidth, 0, kSeparatorWidth, height()), colors.divider);
}

void QDChooseMarketBtn::paintArrow(QPainter& painter, const QColor& color) const {
  const QRect box = arrowRect();
  QPixmap arrow(FileUtil::assetPath(arrowImage()));
  if (!arrow.isNull()) {
    // The pictures are drawn at double resolution.
    arrow.setDevicePixelRatio(2.0);
    const QSizeF logical = arrow.deviceIndependentSize();
    const QPointF at(box.center().x() - logical.width() / 2 + 0.5, box.center().y() - logical.height() / 2 + 0.5);
    painter.drawPixmap(at, arrow);
    return;
  }
  // Without the picture a small chevron keeps the arrow visible.
  const QPointF c = QRectF(box).center();
  // The sign turns the chevron: 2 puts the middle point below the ends (closed, pointing down), -2
  // puts it above them (open, pointing up).
  const qreal dy = options_.isDropDownOpen ? -2 : 2;
  painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF{{c.x() - 4, c.y() - dy}, {c.x(), c.y() + dy}, {c.x() + 4, c.y() - dy}});
}

// A tap counts on release of the left button, and only if the pointer is still over the widget.
void QDChooseMarketBtn::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // With a drop-down only the arrow opens it; the rest of the button is inert.
  if (options_.hasDropDown && !arrowRect().contains(event->position().toPoint())) return;
  safeCall(options_.onTap, "market button tap");
}
