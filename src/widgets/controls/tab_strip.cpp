#include "widgets/controls/tab_strip.h"

#include "utils/translation/texts.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>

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
    painter.setFont(font);
    painter.setPen(selected ? o.selectedTextColor : o.textColor);
    painter.drawText(segments[i], Qt::AlignCenter, Texts::tr(o.titles[i]));
  }
  for (const QRectF& divider : bar_->dividerRects()) painter.fillRect(divider, o.dividerColor);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
  const int index = bar_->segmentAt(event->position());
  if (index >= 0) safeCall(bar_->options().onTap, "tab tap", index);
}
