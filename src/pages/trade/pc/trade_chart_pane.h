#pragma once

#include <QPointer>
#include <QWidget>

class FrameCoalescer;
class JWKLineChart;
class JWMinuteLineChart;
class QDTabBar;
class QStackedWidget;
class TradeChartHead;
class TradeLogic;

// The chart pane of the trade page: the head of the chosen security, the
// seven period tabs and the chart of the chosen period. It follows the
// controller's rebuilds at most once per frame.
class TradeChartPane final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTabWidth = 60;
  static constexpr int kTabHeight = 26;
  static constexpr int kTabRadius = 2;

  explicit TradeChartPane(TradeLogic* logic, QWidget* parent = nullptr);

  TradeChartHead* head() const { return head_; }
  QDTabBar* periodTabs() const { return tabs_; }
  QStackedWidget* chartArea() const { return area_; }
  JWKLineChart* candleChart() const { return candles_; }
  JWMinuteLineChart* timeSharingChart() const { return timeSharing_; }
  // The chart shown now, or nothing (an empty area).
  QWidget* shownChart() const;
  FrameCoalescer* frames() const { return frames_; }

  void refresh();
  void refreshChart();
  void restyle();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<TradeLogic> logic_;
  TradeChartHead* head_ = nullptr;
  QDTabBar* tabs_ = nullptr;
  QStackedWidget* area_ = nullptr;
  QWidget* empty_ = nullptr;
  JWKLineChart* candles_ = nullptr;
  JWMinuteLineChart* timeSharing_ = nullptr;
  FrameCoalescer* frames_ = nullptr;
};
