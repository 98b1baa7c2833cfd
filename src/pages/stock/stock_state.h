#pragma once

#include "pages/stock/stock_chart_pipeline.h"
#include "services/bean/market/stock_detail_info.h"
#include "services/bean/market/stock_info.h"
#include "widgets/controls/btn_info.h"

#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

struct OptionalState;

// What the stock detail shows: the security (the page's own copy), the tick
// list, the panel buttons, the tab titles and the chart pipeline with the
// sessions, replies and chart inputs of the selected tab.
struct StockState {
  static constexpr size_t kTickListCap = 2000;

  StockState();
  ~StockState();

  OptionalState* optionalState = nullptr;  // the watchlist's, when it exists
  std::optional<StockInfo> stockInfo;
  bool pageActive = false;
  // Newest first, at most kTickListCap rows.
  std::deque<StockDetailInfo> tickList;
  BtnInfo showOptionalListBtn;
  BtnInfo showStockDetailBtn;
  BtnInfo isOptionalBtn;
  BtnInfo fullScreenBtn;
  QStringList kChartType;
  bool isIndex = false;
  // Made by the controller, with its services.
  std::unique_ptr<StockChartPipeline> chart;
  // Tick rows pushed since the list was last emptied, and how often it was.
  quint64 ticksPushed = 0;
  quint64 tickListGeneration = 0;

  // Shortcuts into the pipeline.
  int kChartSelectedType() const { return chart->selectedTab(); }
  int decimals() const { return chart->decimals(); }
  const QString& currentSession() const { return chart->currentSession(); }

  // A button record of image set `imageSet` under "assets/pc/images/".
  static BtnInfo panelButton(const QString& title, const QString& imageSet, bool selected);
};
