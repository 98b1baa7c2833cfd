#pragma once

#include "pages/stock/stock_logic.h"

#include <QPointer>
#include <QWidget>

class FrameCoalescer;
class JWKLineChart;
class JWMinuteLineChart;
class OptionalListView;
class QDStockDetailView;
class QDStockGearMarket;
class QDStockHandicapView;
class QDTabBar;
class QStackedWidget;
class QVBoxLayout;
class StockChartHead;
class StockQuoteHead;
struct ThemeColors;

// Page 2 of the main window, the stock detail: the side watchlist (20 % of
// the window), the chart column (head row, tab bar, candle or time-sharing
// chart), a divider and the 320-wide quote panel (quote head, statistics,
// order book, tick list). It registers its controller and redraws from the
// controller's state at most once a frame; the charts persist and take new
// parameters.
class StockPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 320;
  // The chart's least height, with its head and tabs, where the quote panel
  // lies under it (no more than a 700-high window's body).
  static constexpr int kChartLeastHeight = 560;
  static constexpr int kTabWidth = 90;
  static constexpr int kTabHeight = 28;
  static constexpr double kSideShare = 0.2;
  // A share of a window no narrower than the laptop's: the side watchlist's
  // rows are laid out for a fifth of 1366 px (at 1024 names ran over prices);
  // a narrower window scrolls the page.
  static constexpr int kSideShareOfAtLeast = 1366;

  // `logic` null: a controller with the real services.
  explicit StockPage(QWidget* parent = nullptr, StockLogic* logic = nullptr);
  ~StockPage() override;

  StockState* state() const { return state_; }
  StockLogic* logic() const { return logic_; }

  // Redraws now (the frame tick does it otherwise).
  void refresh();

  OptionalListView* sideList() const { return side_; }
  StockChartHead* chartHead() const { return head_; }
  QDTabBar* tabBar() const { return tabs_; }
  JWKLineChart* klineChart() const { return kline_; }
  JWMinuteLineChart* minuteChart() const { return minute_; }
  QStackedWidget* chartStack() const { return stack_; }
  QWidget* quotePanel() const { return panel_; }
  StockQuoteHead* quoteHead() const { return quoteHead_; }
  QDStockHandicapView* handicap() const { return handicap_; }
  QDStockGearMarket* orderBook() const { return book_; }
  QDStockDetailView* tickView() const { return ticks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildTabs();
  void refreshCharts();
  int sideWidth() const;

  QPointer<StockLogic> logic_;
  StockState* state_ = nullptr;
  FrameCoalescer* frames_ = nullptr;
  OptionalListView* side_ = nullptr;
  QWidget* sideDivider_ = nullptr;
  StockChartHead* head_ = nullptr;
  QVBoxLayout* chartColumn_ = nullptr;
  QDTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* emptyChart_ = nullptr;
  JWKLineChart* kline_ = nullptr;
  JWMinuteLineChart* minute_ = nullptr;
  bool scrollToNewest_ = true;
  QWidget* panelDivider_ = nullptr;
  QWidget* panel_ = nullptr;
  StockQuoteHead* quoteHead_ = nullptr;
  QDStockHandicapView* handicap_ = nullptr;
  QDStockGearMarket* book_ = nullptr;
  QDStockDetailView* ticks_ = nullptr;
  QList<QWidget*> rules_;
  QString locale_;
  const ThemeColors* tabTheme_ = nullptr;
  const ThemeColors* ruleTheme_ = nullptr;
};
