#pragma once

#include "kline_chart/jw_data_util.h"
#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_map.h"
#include "pages/stock/stock_chart_services.h"
#include "services/bean/market/resp_stock_k_line.h"
#include "services/bean/market/resp_stock_minute.h"

#include <QObject>
#include <QString>

#include <optional>

class StockInfo;

// What differs between the pages that own a chart pipeline.
struct StockChartOptions {
  // Candles asked for a new security or tab; load-more grows it by 200.
  int firstLimit = 500;
  // A new security or tab returns the candle chart to the newest candles.
  bool returnToNewest = true;
  // A quote of a later day than the newest time-sharing point reloads the
  // day's points (once at a time) instead of being applied.
  bool reloadOnNewDay = true;
};

// The chart data of one security: its trading sessions and their minute
// map, the candle or time-sharing reply of the selected tab, the chart
// inputs built from both, and the live updates of the newest candle or point
// from quotes. Each owner (a page) has its own instance; nothing is shared
// between instances.
//
// Replies carry the security and tab they were asked for: a reply of an
// earlier security or tab is dropped. Failed candle and time-sharing loads
// show the reply's message as a toast and keep the inputs as they were; a
// failed sessions load changes nothing. `changed` is emitted whenever an
// input or the sessions changed; owners rebuild their views from it (at most
// once a frame is their business).
class StockChartPipeline : public QObject {
  Q_OBJECT
 public:
  static constexpr int kLoadMoreStep = 200;

  explicit StockChartPipeline(StockChartOptions options = {}, StockChartServices services = StockChartServices::real(),
                              QObject* parent = nullptr);
  ~StockChartPipeline() override;

  // ---- Choosing and loading ----------------------------------------------

  // Takes the security to chart (its inner code, id, market type, business
  // type and price decimals) and the tab list to use (index or stock). The
  // sessions, both replies and both inputs are cleared and every reply still
  // on its way is dropped; `limit` goes back to the first limit. Nothing is
  // loaded.
  void setSecurity(const StockInfo& stock, bool isIndex);
  // No security: everything cleared, replies on their way dropped.
  void clearSecurity();
  // Asks the sessions of the security; on success `currentSession` is set
  // from the clock and both inputs are built when their replies are in.
  void loadSessions();
  // Selects tab `index` (0 time-sharing, 1..6 candles) and loads its data
  // with `limit` candles.
  void changeKChartType(int index, int limit);
  // A tab chosen by the user: back to the first limit (and to the newest
  // candles when the owner wants that), then `changeKChartType`.
  void selectTab(int index);
  // Load-more of the candle chart (the owner debounces it): with at least
  // limit - 2 candles the limit grows by 200 and the tab reloads; answers
  // whether it asked.
  bool loadMore();

  // ---- Building the inputs (run by the replies; public for the owners) ----

  void setKLineData();
  void setMinuteDate();

  // ---- Live quotes ---------------------------------------------------------

  // Applies the quote just copied into `stock` (the shown security) to the
  // selected chart: the time-sharing point first, then the candle. Answers
  // whether an input changed. A quote time that does not read changes
  // nothing here.
  bool applyQuote(const StockInfo& stock);
  bool updateMinuteData(const StockInfo& stock, qint64 quoteMs);
  bool updateKLineData(const StockInfo& stock, qint64 quoteMs);
  // Merges a newer candle of the same period into the last one: volume adds,
  // high and low widen, close and third value follow; open and time stay.
  static void doUpdate(const KLineInfo& newer, KLineInfo& last);

  // ---- What the charts show ------------------------------------------------

  bool hasSecurity() const { return hasSecurity_; }
  const QString& innerCode() const { return innerCode_; }
  bool isIndex() const { return isIndex_; }
  int selectedTab() const { return tab_; }
  int limit() const { return limit_; }
  int decimals() const { return decimals_; }
  bool resetScroll() const { return resetScroll_; }
  const QString& tradeTimes() const { return tradeTimes_; }
  const QString& currentSession() const { return currentSession_; }
  const std::optional<MinuteMap>& minuteMap() const { return map_; }
  const std::optional<RespStockKLine>& klineResp() const { return klineResp_; }
  const std::optional<RespStockMinute>& minuteResp() const { return minuteResp_; }
  const std::optional<KLineChartParamInfo>& klineParam() const { return klineParam_; }
  const std::optional<MinuteChartParamInfo>& minuteParam() const { return minuteParam_; }
  // A time-sharing reload for a new day is on its way.
  bool minuteReloadInFlight() const { return minuteReloadInFlight_; }

 Q_SIGNALS:
  // An input, the sessions or the selected tab changed.
  void changed();

 private:
  void getKLineData(int klineType);
  void getMinuteData();
  void clearData();
  // The end of the period of kind `kind` holding `time`, or nothing.
  std::optional<qint64> fitTime(qint64 time, int kind) const;
  bool appendsNewLongPeriod(const KLineInfo& newest, qint64 quoteMs, int klineType) const;
  void recomputeIndicators(QList<KLineInfo>& list);

  StockChartOptions options_;
  StockChartServices services_;

  bool hasSecurity_ = false;
  QString innerCode_;
  QString id_;
  int type_ = 0;
  int businType_ = 0;
  bool isIndex_ = false;
  int decimals_ = 2;

  int tab_ = 0;
  int limit_;
  bool resetScroll_ = false;
  QString tradeTimes_;
  QString currentSession_;
  std::optional<MinuteMap> map_;
  std::optional<RespStockKLine> klineResp_;
  std::optional<RespStockMinute> minuteResp_;
  std::optional<KLineChartParamInfo> klineParam_;
  JWDataUtil::IndicatorCarry carry_;  // before the newest candle of klineParam_
  std::optional<MinuteChartParamInfo> minuteParam_;

  // Replies are kept only when these still match what they were asked for.
  quint64 securityToken_ = 0;
  quint64 chartToken_ = 0;
  bool minuteReloadInFlight_ = false;
};
