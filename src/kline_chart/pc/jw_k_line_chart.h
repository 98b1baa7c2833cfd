#pragma once

#include <QWidget>

#include <functional>
#include <limits>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/pc/k_line_chart_state.h"

class CandleInfoView;
class ChartPane;
struct ChartStyle;
struct KLinePaneInput;

// How a host places the candlestick chart.
struct JWKLineChartOptions {
  double width = std::numeric_limits<double>::infinity();  // infinite: the window's width
  double mainHeight = 350;                                 // nominal: the candle pane takes what the lower panes leave
  double volHeight = 120;
  double indexHeight = 150;
  double paddingRatio = 0.08;
  bool resetScroll = false;          // every update returns to the newest candles
  std::function<void()> onLoadMore;  // asks the host for older candles
};

// The candlestick chart: candle, volume and indicator panes in one column,
// sharing one scroll, one zoom and one cross-hair, with the candle
// information box over the candle pane while the pointer is over the chart.
// The host keeps one chart and hands it new parameters on every change; the
// interaction state survives them.
class JWKLineChart : public QWidget {
  Q_OBJECT

 public:
  explicit JWKLineChart(QWidget* parent = nullptr);
  ~JWKLineChart() override;

  void setParam(const KLineChartParamInfo& param, const JWKLineChartOptions& options);

  const KLineChartState& state() const { return state_; }
  const KLineChartParamInfo& param() const { return param_; }
  ChartPane* candlePane() const { return candlePane_; }
  ChartPane* volumePane() const { return volumePane_; }
  ChartPane* indexPane() const { return indexPane_; }
  CandleInfoView* infoView() const { return info_; }

  QSize sizeHint() const override;

 private:
  KLinePaneInput paneInput() const;
  double windowWidth() const;
  void connectPane(ChartPane* pane, bool candlePane);
  void onDrag(double dx);
  void restyle();
  // After every state change: the cross-hair candle, the box and a repaint
  // of the three panes (Qt paints them together once per frame).
  void refresh();

  KLineChartParamInfo param_;
  JWKLineChartOptions options_;
  KLineChartState state_;
  const ChartStyle* style_;
  ChartPane* candlePane_;
  ChartPane* volumePane_;
  ChartPane* indexPane_;
  CandleInfoView* info_;
};
