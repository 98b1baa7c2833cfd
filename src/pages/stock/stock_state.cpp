/*
 * Sets the starting state of the stock detail: its panel buttons and tab titles. The chart pointer
 * stays null, so kChartSelectedType, decimals and currentSession may be called only once the
 * controller has set it.
 */
#include "pages/stock/stock_state.h"

#include "pages/stock/stock_chart_tabs.h"

StockState::StockState()
    : showOptionalListBtn(panelButton(QStringLiteral("收起左侧"), QStringLiteral("kline_icon_left"), true)),
      showStockDetailBtn(panelButton(QStringLiteral("收起右侧"), QStringLiteral("kline_icon_right"), true)),
      isOptionalBtn(panelButton(QStringLiteral("自选"), QStringLiteral("kline_icon_optional"), false)),
      fullScreenBtn(panelButton(QStringLiteral("全屏"), QStringLiteral("kline_icon_fullscreen"), false)),
      kChartType(StockChartTabs::titles(false)) {}

StockState::~StockState() = default;

// The image paths differ only in their suffix: "kline_icon_left" gives kline_icon_left.png, then
// _hover, _selected and _selected_hover, and all of these files must exist.
BtnInfo StockState::panelButton(const QString& title, const QString& imageSet, bool selected) {
  const QString base = QStringLiteral("assets/pc/images/") + imageSet;
  BtnInfo info;
  info.title = title;
  info.image = base + QStringLiteral(".png");
  info.hoverImage = base + QStringLiteral("_hover.png");
  info.selectedImage = base + QStringLiteral("_selected.png");
  info.selectedHoverImage = base + QStringLiteral("_selected_hover.png");
  info.isSelected = selected;
  return info;
}
