#pragma once

#include <QWidget>

#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/pc/minute_chart_state.h"

class ChartPane;
struct ChartStyle;
struct MinutePaneInput;

// How a host places the time-sharing chart.
struct JWMinuteLineChartOptions {
  double volHeight = 120;
  double rsiHeight = 150;
  double paddingRatio = 0.08;
  bool showChange = true;  // change and change percent in the price legend
};

// The time-sharing chart: price, volume and RSI panels of one trading day in
// one column, with one cross-hair and a legend over each panel. The host
// keeps one chart and hands it new parameters on every load and live quote.
class JWMinuteLineChart : public QWidget {
  Q_OBJECT

 public:
  explicit JWMinuteLineChart(QWidget* parent = nullptr);
  ~JWMinuteLineChart() override;

  void setParam(const MinuteChartParamInfo& param, const JWMinuteLineChartOptions& options);

  const MinuteChartState& state() const { return state_; }
  ChartPane* pricePane() const { return pricePane_; }
  ChartPane* volumePane() const { return volumePane_; }
  ChartPane* rsiPane() const { return rsiPane_; }

  QSize sizeHint() const override;

 private:
  MinutePaneInput paneInput();
  void connectPane(ChartPane* pane);
  void refresh();

  JWMinuteLineChartOptions options_;
  MinuteChartState state_;
  const ChartStyle* style_;
  ChartPane* pricePane_;
  ChartPane* volumePane_;
  ChartPane* rsiPane_;
};
