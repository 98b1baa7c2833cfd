#include "widgets/controls/qd_tab_bar.h"

#include "widgets/controls/tab_strip.h"

#include <QtMath>

QDTabBar::QDTabBar(QDTabBarOptions options, QWidget* parent) : QScrollArea(parent), options_(std::move(options)) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidget(new TabStrip(this));
  sizeStrip();
}

void QDTabBar::sizeStrip() {
  setFixedHeight(options_.titles.isEmpty() ? 0 : options_.height);  // no titles: nothing to show
  const QList<QRectF> dividers = dividerRects();
  const qreal right = dividers.isEmpty() || dividers.size() < options_.titles.size()
                          ? (options_.titles.isEmpty() ? 0 : segmentRects().last().right())
                          : dividers.last().right();
  widget()->setFixedSize(qCeil(right), options_.height);
  updateGeometry();
}

QSize QDTabBar::sizeHint() const {
  const int frame = 2 * frameWidth();
  return QSize(widget()->width() + frame, options_.titles.isEmpty() ? 0 : options_.height);
}

void QDTabBar::setTitles(const QStringList& titles, int itemWidth) {
  if (options_.titles == titles && options_.itemWidth == itemWidth) return;
  options_.titles = titles;
  options_.itemWidth = itemWidth;
  sizeStrip();
  widget()->update();
}

void QDTabBar::setSelectedIndex(int index) {
  if (options_.selectedIndex == index) return;
  options_.selectedIndex = index;
  widget()->update();
}

void QDTabBar::setColors(const QDTabBarOptions& colors) {
  options_.textColor = colors.textColor;
  options_.selectedTextColor = colors.selectedTextColor;
  options_.backgroundColor = colors.backgroundColor;
  options_.selectedBackgroundColor = colors.selectedBackgroundColor;
  options_.dividerColor = colors.dividerColor;
  widget()->update();
}

QList<QRectF> QDTabBar::segmentRects() const {
  QList<QRectF> rects;
  qreal x = 0;
  for (int i = 0; i < options_.titles.size(); ++i) {
    rects.append(QRectF(x, 0, options_.itemWidth, options_.height));
    x += options_.itemWidth + options_.dividerWidth;
  }
  return rects;
}

int QDTabBar::segmentAt(const QPointF& point) const {
  const QList<QRectF> rects = segmentRects();
  for (int i = 0; i < rects.size(); ++i)
    if (point.x() >= rects[i].left() && point.x() < rects[i].right() && point.y() >= 0 && point.y() < options_.height)
      return i;
  return -1;
}

QList<QRectF> QDTabBar::dividerRects() const {
  QList<QRectF> rects;
  const int count = options_.titles.size() - (options_.showLastDivider ? 0 : 1);
  for (int i = 0; i < count; ++i)
    rects.append(QRectF(i * (options_.itemWidth + options_.dividerWidth) + options_.itemWidth, 0, options_.dividerWidth,
                        options_.height));
  return rects;
}
