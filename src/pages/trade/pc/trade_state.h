#pragma once

#include "pages/main/focus_node.h"
#include "pages/main/page_controller.h"
#include "pages/splash/splash_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct OptionalState;

// The pages of the stock tab's list tabs. The controller decides which show
// and in what order; the view builds each kind once and keeps it alive.
enum class TradeListKind { Position, OrderList, Algorithm, History, Pool };

// The pages of the option tab's list tabs, in their fixed order.
enum class OptionListKind { Trade, Query, OrderList, History };

// What the trade page (page 3 of the main window) shows: the top, list and
// chart tabs, the chosen security with its chart inputs, and the flags of the
// two collapsible areas. Owned by TradeLogic; views read it.
struct TradeState {
  // "委托" is always this list page, whatever the user's tabs.
  static constexpr int kOrderListPage = 1;

  OptionalState* optionalState = nullptr;  // the watchlist's, when registered
  bool pageActive = false;

  // The security of the chart; its quote fields are this page's own copy.
  StockRef stockInfo;
  int decimals = 2;

  QStringList listTitles;  // text keys, translated when drawn
  QList<TradeListKind> listPages;
  int listSelectedType = 0;
  std::unique_ptr<PageController> pageController = std::make_unique<PageController>(0);

  QStringList kChartType = {QStringLiteral("分时"),   QStringLiteral("1分钟"),  QStringLiteral("5分钟"),
                            QStringLiteral("10分钟"), QStringLiteral("30分钟"), QStringLiteral("1小时"),
                            QStringLiteral("日K")};
  int kChartSelectedType = 0;

  QStringList topTitles;  // text keys; the receipts tab only when the customer shows it
  int topSelectedType = 0;
  std::unique_ptr<PageController> topPageController = std::make_unique<PageController>(0);

  bool listExpanded = false;
  // The algorithmic order whose orders the open-orders list follows; 0 none.
  qint64 algorithmId = 0;

  std::unique_ptr<FocusNode> focusNode = std::make_unique<FocusNode>();

  QStringList optionListTitles = {QStringLiteral("持仓合约"), QStringLiteral("询价"), QStringLiteral("订单"),
                                  QStringLiteral("历史合约")};
  QList<OptionListKind> optionListPages;
  std::unique_ptr<PageController> optionPageController = std::make_unique<PageController>(0);
  bool optionListExpanded = false;
  int optionSelectedType = 0;
};
