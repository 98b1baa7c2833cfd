#include "widgets/controls/tab_strip.h"

#include "utils/translation/texts.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/eliding.h"
#include "widgets/style/text_fitting.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {
constexpr qreal kTitleInset = 4;
// Beside the inset, room that keeps a title off the dividers of a row narrowed to fit.
constexpr qreal kLeastMargin = 4;
}  // namespace

TabStrip::TabStrip(const QDTabBar* bar) : bar_(bar) {
  setCursor(Qt::PointingHandCursor);
  // A title cut to its segment shows whole on hover.
  Eliding::mark(this);
}

QFont TabStrip::titleFont(bool selected) const {
  const QDTabBarOptions& o = bar_->options();
  QFont font = this->font();
  font.setPixelSize(selected ? o.selectedFontSize : o.fontSize);
  font.setBold(selected);
  return font;
}

int TabStrip::leastSegmentWidth() const {
  qreal widest = 0;
  for (const QString& key : bar_->options().titles) {
    const QString title = Texts::tr(key);
    // Each title may be the selected one, drawn bold at its size.
    for (const bool selected : {false, true})
      widest = std::max(widest, QFontMetricsF(titleFont(selected)).horizontalAdvance(title));
  }
  return qCeil(widest + 2 * (kTitleInset + kLeastMargin));
}

QString TabStrip::shownTitle(int index, const QRectF& segment, QFont* font) const {
  // A title longer than its segment (a long translation) shrinks to fit; the
  // selected one, marked by its ground too, then drops its bold; a title that
  // fits in none of these is cut.
  const QString title = Texts::tr(bar_->options().titles[index]);
  const qreal room = segment.width() - 2 * kTitleInset;
  *font = TextFitting::shrunk(titleFont(index == bar_->options().selectedIndex), title, room);
  if (font->bold() && QFontMetricsF(*font).horizontalAdvance(title) > room) {
    font->setBold(false);
    *font = TextFitting::shrunk(*font, title, room);
  }
  return QFontMetricsF(*font).elidedText(title, Qt::ElideRight, room);
}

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
    QFont font;
    const QString title = shownTitle(i, segments[i], &font);
    painter.setFont(font);
    painter.setPen(selected ? o.selectedTextColor : o.textColor);
    painter.drawText(segments[i], Qt::AlignCenter, title);
  }
  for (const QRectF& divider : bar_->dividerRects()) painter.fillRect(divider, o.dividerColor);
}

bool TabStrip::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  QString whole;
  const QList<QRectF> segments = bar_->segmentRects();
  for (int i = 0; i < segments.size(); ++i) {
    if (!segments[i].contains(help->pos())) continue;
    QFont font;
    const QString title = Texts::tr(bar_->options().titles[i]);
    if (shownTitle(i, segments[i], &font) != title) whole = title;
  }
  Eliding::showWholeText(*help, whole, this);
  return true;
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
  const int index = bar_->segmentAt(event->position());
  if (index >= 0) safeCall(bar_->options().onTap, "tab tap", index);
}
