/*
 * Puts a strip of equally wide tabs into a scroll area and works out the geometry of its segments
 * and dividers. sizeStrip() settles shownItemWidth_, and the rectangles and the hit test are
 * computed from it, so they agree with the strip's size. Setters that affect the width run
 * sizeStrip() before they repaint; the others only repaint.
 */
#include "widgets/controls/qd_tab_bar.h"

#include "widgets/controls/tab_strip.h"

#include <algorithm>

QDTabBar::QDTabBar(QDTabBarOptions options, QWidget* parent) : QScrollArea(parent), options_(std::move(options)) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A bar across a row of fixed height lies over its titles: a row that
  // narrows to fit has none.
  setHorizontalScrollBarPolicy(options_.narrowsToFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  // The strip must be in place before sizeStrip(), which works through widget().
  setWidget(new TabStrip(this));
  sizeStrip();
  updateGeometry();
}

// One divider follows each title, the last one only if asked: 4 titles with dividers 1 wide need 3
// or 4 pixels.
int QDTabBar::dividersWidth() const {
  const qsizetype count = options_.titles.size();
  return count == 0 ? 0 : int((count - (options_.showLastDivider ? 0 : 1)) * options_.dividerWidth);
}

int QDTabBar::stripWidth(int itemWidth) const { return int(options_.titles.size() * itemWidth) + dividersWidth(); }

// Never above itemWidth, which keeps the lower bound of std::clamp() in sizeStrip() from passing
// the upper one.
int QDTabBar::leastItemWidth() const {
  return std::min(options_.itemWidth, static_cast<const TabStrip*>(widget())->leastSegmentWidth());
}

void QDTabBar::sizeStrip() {
  setFixedHeight(options_.titles.isEmpty() ? 0 : options_.height);  // no titles: nothing to show
  shownItemWidth_ = options_.itemWidth;
  if (options_.narrowsToFit && !options_.titles.isEmpty()) {
    // With a viewport of 300, 4 titles and 3 dividers 1 wide, the share is 297 / 4 = 74. Between a
    // least width of 60 and an itemWidth of 90 it stands, and the strip is 299 wide.
    const int share = int((viewport()->width() - dividersWidth()) / options_.titles.size());
    shownItemWidth_ = std::clamp(share, leastItemWidth(), options_.itemWidth);
  }
  widget()->setFixedSize(stripWidth(shownItemWidth_), options_.height);
}

void QDTabBar::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (!options_.narrowsToFit) return;
  const int before = shownItemWidth_;
  sizeStrip();
  if (shownItemWidth_ != before) widget()->update();
}

// The hint asks for the full item width and minimumSizeHint() for the least one, so a layout can
// squeeze a narrowing bar between the two.
QSize QDTabBar::sizeHint() const {
  const int frame = 2 * frameWidth();
  return QSize(stripWidth(options_.itemWidth) + frame, options_.titles.isEmpty() ? 0 : options_.height);
}

QSize QDTabBar::minimumSizeHint() const {
  if (!options_.narrowsToFit) return QScrollArea::minimumSizeHint();
  const int frame = 2 * frameWidth();
  return QSize(stripWidth(leastItemWidth()) + frame, options_.titles.isEmpty() ? 0 : options_.height);
}

void QDTabBar::setTitles(const QStringList& titles, int itemWidth) {
  if (options_.titles == titles && options_.itemWidth == itemWidth) return;
  options_.titles = titles;
  options_.itemWidth = itemWidth;
  sizeStrip();
  updateGeometry();
  widget()->update();
}

// Asks the strip for its least width again. Without narrowing the widths come from the options
// alone, so nothing needs redoing.
void QDTabBar::retitle() {
  if (!options_.narrowsToFit) return;
  sizeStrip();
  updateGeometry();
  widget()->update();
}

void QDTabBar::setSelectedIndex(int index) {
  if (options_.selectedIndex == index) return;
  options_.selectedIndex = index;
  widget()->update();
}

// Takes over the five colours and ignores the other fields of `colors`.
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
    rects.append(QRectF(x, 0, shownItemWidth_, options_.height));
    x += shownItemWidth_ + options_.dividerWidth;
  }
  return rects;
}

// Left edges belong to a segment and right edges do not. With items 74 wide and dividers 1 wide
// the segments start at 0, 75 and 150, so x 74.5 lies on a divider and gives -1.
int QDTabBar::segmentAt(const QPointF& point) const {
  const QList<QRectF> rects = segmentRects();
  for (int i = 0; i < rects.size(); ++i)
    if (point.x() >= rects[i].left() && point.x() < rects[i].right() && point.y() >= 0 && point.y() < options_.height)
      return i;
  return -1;
}

QList<QRectF> QDTabBar::dividerRects() const {
  QList<QRectF> rects;
  // Without titles this can be -1, and the loop then adds nothing.
  const int count = options_.titles.size() - (options_.showLastDivider ? 0 : 1);
  for (int i = 0; i < count; ++i)
    rects.append(QRectF(i * (shownItemWidth_ + options_.dividerWidth) + shownItemWidth_, 0, options_.dividerWidth,
                        options_.height));
  return rects;
}
