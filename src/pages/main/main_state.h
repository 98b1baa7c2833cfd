#pragma once

#include "pages/main/focus_node.h"
#include "pages/main/page_controller.h"
#include "pages/main/position_map.h"
#include "pages/main/stock_login.h"
#include "pages/main/text_controller.h"
#include "pages/splash/splash_state.h"
#include "services/bean/trade/unit_asset_info.h"
#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"
#include "widgets/controls/btn_info.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <memory>

// Everything the main window shares while the user is signed in. Other pages
// reach it through the registered MainLogic and read it; only MainLogic
// writes it. The page widgets themselves live in MainPage.
struct MainState {
  // Main-window pages, in page-view order; page 5 has no navigation item.
  enum Page { kMarket = 0, kOptional = 1, kStock = 2, kTrade = 3, kMine = 4, kMessage = 5 };

  int selectedIndex = 0;
  // The rail's item marked: the page shown's; none while the message
  // centre, which has no item of its own, shows.
  int railItem() const { return pageController->page() == kMessage ? -1 : selectedIndex; }
  QList<BtnInfo> itemList;
  std::unique_ptr<PageController> pageController = std::make_unique<PageController>(0);
  BtnInfo orderBtn;
  bool reconnect = false;
  // The last connectivity report had a connection (none yet: assumed so).
  bool hasConnectivity = true;
  BtnInfo networkStatusBtn;
  BtnInfo networkConnectedBtn;
  BtnInfo networkErrorBtn;
  // The index records of SplashState.stockIndexListMaps themselves: quote
  // fields are written in place, every map sees them.
  QList<StockRef> indexBarList;
  PositionMap positionMap;
  UnitAssetInfo stockUnitAssetInfoWallet = UnitAssetInfo::fromEmpty(QStringLiteral("HKD"));
  UnitAssetInfo stockUnitAssetInfoHKD = UnitAssetInfo::fromEmpty(QStringLiteral("HKD"));
  UnitAssetInfo stockUnitAssetInfoCNH = UnitAssetInfo::fromEmpty(QStringLiteral("CNH"));
  UnitAssetInfo stockUnitAssetInfoUSD = UnitAssetInfo::fromEmpty(QStringLiteral("USD"));
  StockLogin loginType = kNoStockAccount;
  qint64 organUserType = 0;
  DBUser dbUser;
  DBUserTradeAccount stockTradeAccount;
  BtnInfo messageBtn;
  bool hasUnreadMessage = false;
  std::unique_ptr<TextController> searchController = std::make_unique<TextController>();
  std::unique_ptr<FocusNode> searchFocusNode = std::make_unique<FocusNode>();
  bool searchHasText = false;
  bool searchHasFocus = false;
  QPointer<QCoreApplication> hardwareKeyboard;

  // True once a unit-asset reply was applied (the order forms' unit ids
  // exist only from then on).
  bool unitsLoaded = false;

  // Keeps a unit-asset record in its place: unit 0 is the wallet, the others
  // go by currency; a unit of any other currency is not kept.
  void storeUnit(const UnitAssetInfo& unit) {
    if (unit.unitid == 0)
      stockUnitAssetInfoWallet = unit;
    else if (unit.currency == QLatin1String("HKD"))
      stockUnitAssetInfoHKD = unit;
    else if (unit.currency == QLatin1String("CNH"))
      stockUnitAssetInfoCNH = unit;
    else if (unit.currency == QLatin1String("USD"))
      stockUnitAssetInfoUSD = unit;
  }

  // Whether the indicator shows the connected look.
  bool showsConnected() const { return networkStatusBtn.id == networkConnectedBtn.id; }
};
