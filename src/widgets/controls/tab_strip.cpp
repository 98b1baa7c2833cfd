#include "widgets/controls/tab_strip.h"

#include "utils/translation/texts.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/overlay/safe_call.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSmallestTitlePx = 10;
constexpr qreal kTitleInset = 4;
}  // namespace

TabStrip::TabStrip(const QDTabBar* bar) : bar_(bar) { setCursor(Qt::PointingHandCursor); }

void TabStrip::paintEvent(QPaintEvent*) {
  const QDTabBarOptions& o = bar_->options();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QList<QRectF> segments = bar_->segmentRects();
  for (int i = 0; i < segments.size(); ++i) {
    const bool selected = i == o.selectedIndex;
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? o.selectedBackgroundColor : o.backgroundColor);
    painter.drawRoundedRect(segments[i], o.radius, o.radius);
    QFont font = this->font();
    font.setPixelSize(selected ? o.selectedFontSize : o.fontSize);
    font.setBold(selected);
    // A title longer than its segment (a long translation) shrinks to fit.
    const QString title = Texts::tr(o.titles[i]);
    while (font.pixelSize() > kSmallestTitlePx &&
           QFontMetricsF(font).horizontalAdvance(title) > segments[i].width() - 2 * kTitleInset)
      font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(selected ? o.selectedTextColor : o.textColor);
    painter.drawText(segments[i], Qt::AlignCenter, title);
  }
  for (const QRectF& divider : bar_->dividerRects()) painter.fillRect(divider, o.dividerColor);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
  const int index = bar_->segmentAt(event->position());
  if (index >= 0) safeCall(bar_->options().onTap, "tab tap", index);
}
