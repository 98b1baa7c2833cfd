#pragma once

#include "pages/trade/pc/trade_logic.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class OptionalListView;
class QDTabBar;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class TradeAccountPage;
class TradeChartPane;
class TradeExpandButton;
class TradeStockPage;
class TradeTitledPane;

// Page 3 of the main window: the top tabs "证券交易", "期权交易" (and
// "共赢期权" where the customer shows receipts) over a left column with the
// side watchlist and the account panel, and one kept-alive page per top tab.
// The stock tab holds the order pane with the buy/sell segment beside the
// chart of the chosen security, above the list tabs; the option tab the
// request for quote beside the same chart, above the option list tabs.
//
// The constructor registers the controller; the frame is built when the page
// first shows, and every page built is kept alive from then on. The view
// only draws and forwards input; it follows the controller's rebuilds at most
// once per frame.
class TradePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kLeftShare = 0.2;
  // A share of a window no narrower than the laptop's: the side watchlist's
  // rows are laid out for a fifth of 1366 px (at 1024 names ran over prices);
  // a narrower window scrolls the page.
  static constexpr int kLeftShareOfAtLeast = 1366;
  static constexpr int kTopTabHeight = 34;
  static constexpr int kOrderAreaHeight = 466;
  // The list tabs' width where the page has room; they narrow to share less.
  static constexpr int kListTabWidth = 140;
  static constexpr int kListTabHeight = 38;
  // After the list tabs and after the expand button.
  static constexpr int kListRowTrailing = 10;

  // `logic`: the controller to register (tests); none makes the real one.
  explicit TradePage(QWidget* parent = nullptr, TradeLogic* logic = nullptr);

  TradeLogic* logic() const { return logic_; }
  TradeState* state() const { return state_; }
  // The frame, built on the first show (tests and the gallery may build it at once).
  void ensureBuilt();
  bool isBuilt() const { return built_; }

  // The pages of the stock tab's list tabs; nothing until they are known.
  QStackedWidget* listPages() const;
  // Shows list tab `index` (the list tab row's tap).
  void changeListType(int index);

  QDTabBar* topTabs() const { return topTabs_; }
  QStackedWidget* topPages() const { return topPages_; }
  QWidget* leftColumn() const { return left_; }
  OptionalListView* sideList() const { return side_; }
  TradeAccountPage* accountPage() const { return account_; }
  QWidget* orderArea() const { return orderArea_; }
  TradeTitledPane* orderPane() const { return orderPane_; }
  TradeStockPage* stockPage() const { return stockPage_; }
  TradeChartPane* chartPane() const { return chart_; }
  QDTabBar* listTabs() const { return listTabs_; }
  TradeExpandButton* expandButton() const { return expand_; }
  QWidget* enquiryArea() const { return enquiryArea_; }
  QDTabBar* optionListTabs() const { return optionTabs_; }
  QStackedWidget* optionListPages() const { return optionPages_; }
  TradeExpandButton* optionExpandButton() const { return optionExpand_; }
  // The list page of `kind`, when built.
  QWidget* listPage(TradeListKind kind) const { return builtLists_.value(int(kind)); }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildStockTab();
  QWidget* buildOptionTab();
  QWidget* buildListRow(QDTabBar** tabs, TradeExpandButton** expand, QWidget* parent);
  QWidget* makeListPage(TradeListKind kind);
  // A stack of list pages keeping a list's bar, titles and least rows in view
  // (TradeListMetrics::kLeastRows; the stock lists' tables ask for them too).
  QStackedWidget* listStack(QWidget* parent);
  void refresh();
  void refreshLists();
  void refreshExpand();
  void placeChart();
  void sizeLeftColumn();
  void restyle();

  QPointer<TradeLogic> logic_;
  TradeState* state_ = nullptr;
  int owner_ = 0;  // the route the page was built for
  bool built_ = false;
  int leftWidth_ = 0;

  QVBoxLayout* column_ = nullptr;
  QDTabBar* topTabs_ = nullptr;
  QWidget* left_ = nullptr;
  OptionalListView* side_ = nullptr;
  TradeAccountPage* account_ = nullptr;
  QStackedWidget* topPages_ = nullptr;

  QWidget* orderArea_ = nullptr;
  QWidget* orderRule_ = nullptr;
  TradeTitledPane* orderPane_ = nullptr;
  TradeStockPage* stockPage_ = nullptr;
  QHBoxLayout* stockChartSlot_ = nullptr;
  TradeChartPane* chart_ = nullptr;
  QDTabBar* listTabs_ = nullptr;
  TradeExpandButton* expand_ = nullptr;
  QStackedWidget* lists_ = nullptr;
  QWidget* keptLists_ = nullptr;  // holds built list pages no tab shows now
  QHash<int, QWidget*> builtLists_;

  QWidget* enquiryArea_ = nullptr;
  QWidget* enquiryRule_ = nullptr;
  QHBoxLayout* optionChartSlot_ = nullptr;
  QDTabBar* optionTabs_ = nullptr;
  TradeExpandButton* optionExpand_ = nullptr;
  QStackedWidget* optionPages_ = nullptr;
};
