#pragma once

#include <QList>

#include <array>
#include <limits>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/pc/jw_k_line_vol_type.h"

// The interaction state of a candlestick chart: scroll, zoom, pointer,
// indicator choice and the candle under the cross-hair. It outlives every
// host update; the chart widget forwards input here and repaints.
class KLineChartState {
 public:
  static constexpr double kMinScale = 0.5;
  static constexpr double kMaxScale = 2.2;
  static constexpr double kWheelStep = 0.1;
  static constexpr double kScrollSlack = 200;       // scroll allowed past the oldest candle
  static constexpr double kLoadMoreDistance = 150;  // ask for older candles this near the end

  double hoverX = 0;
  double scrollX = 0;
  bool showCross = false;
  bool isScale = false;
  bool isDrag = false;
  std::array<JWKLineVolType, 4> indexTypes{JWKLineVolType::MACD, JWKLineVolType::KDJ, JWKLineVolType::BOLL,
                                           JWKLineVolType::RSI};
  int indexTypeIndex = 0;
  double scale = 1;
  double baseScale = 1;
  double chartWidth = 0;
  double leftOffset = 0;
  double maxScroll = 0;
  std::optional<KLineInfo> hoverCandle;
  double hoverPreClose = 0;

  double slot() const { return 10 * scale; }
  JWKLineVolType indexType() const { return indexTypes[indexTypeIndex]; }

  // A host update: `width` is the chart width the host gives (infinite for
  // the window's), `windowWidth` the window's width now.
  void update(int candleCount, double width, bool resetScroll, double windowWidth);
  // The chart's laid-out width, measured when the pointer enters the candle
  // pane or a drag starts there.
  void measure(double laidOutWidth) { chartWidth = laidOutWidth; }

  void hoverCandlePane(double p);
  void hoverLowerPane(double p);
  void enterCandlePane(double p, double laidOutWidth);
  void enterLowerPane(double p);
  void leave() { showCross = false; }

  void dragStart() { isDrag = true; }
  // True when the host should be asked for older candles.
  bool dragUpdate(double dx, bool canLoadMore);
  void dragEnd() { isDrag = false; }

  // False when the wheel is ignored (during a drag).
  bool wheel(double deltaY);
  void pinchStart() { isScale = true; }
  // False when the update is ignored.
  bool pinchUpdate(double factor);
  void pinchEnd();
  void nextIndicator();

  // The candle under the candle pane's cross-hair and the close before it,
  // for a candle pane `paneWidth` wide; cleared when none is visible.
  void locateHoverCandle(const QList<KLineInfo>& list, double paneWidth);

 private:
  // The scroll limit (and with it the load-more point) for the slot of the
  // current zoom: a zoom step changes it as much as a longer list does.
  void fitScroll();

  int candleCount_ = 0;  // of the last host update
};
