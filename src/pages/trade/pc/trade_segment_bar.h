#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QDTabBar;

// The "买入"/"卖出" segments of an order pane: equal segments in a box with a
// 1-px outline in the theme's colours. A tap reports the segment; the owner
// rebuilds with setSelectedIndex.
class TradeSegmentBar final : public QWidget {
 public:
  TradeSegmentBar(const QStringList& titleKeys, int selected, int itemWidth, int height, std::function<void(int)> onTap,
                  QWidget* parent = nullptr);

  QDTabBar* bar() const { return bar_; }
  void setSelectedIndex(int index);
  void restyle();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QDTabBar* bar_;
};
