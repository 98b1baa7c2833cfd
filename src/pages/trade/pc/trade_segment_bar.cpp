/*
 * Draws a tab bar inside a one-pixel frame. The constructor sizes the widget and the inner bar
 * together, selection passes through to the bar, and painting adds the frame.
 */
#include "pages/trade/pc/trade_segment_bar.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_tabs.h"

#include <QHBoxLayout>
#include <QPainter>

TradeSegmentBar::TradeSegmentBar(const QStringList& titleKeys, int selected, int itemWidth, int height,
                                 std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent) {
  // One pixel of outline around the segments, the divider between them inside.
  const int segments = int(titleKeys.size());
  const int barWidth = segments * itemWidth + segments - 1;
  // Two segments of 80 make a bar of 161 with its divider, and a widget of 163 with the frame.
  setFixedSize(barWidth + 2, height);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  bar_ = new QDTabBar(TradeTabs::options(titleKeys, selected, itemWidth, height - 2, std::move(onTap)), this);
  bar_->setFixedWidth(barWidth);
  row->addWidget(bar_);
}

void TradeSegmentBar::setSelectedIndex(int index) { bar_->setSelectedIndex(index); }

void TradeSegmentBar::restyle() {
  TradeTabs::restyle(bar_);
  update();
}

void TradeSegmentBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(ThemeColors::current().outline);
  // A one-pixel pen puts the right and bottom edges one pixel past the rectangle's size;
  // unadjusted, they would be clipped.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
