/*
 * Drives the controller of the main window the way its surroundings do: server replies through the
 * apply methods, quotes through onMarket, then connectivity reports, taps and clicks. The outcome
 * is read in three places: the shared state, the lists of recorded socket and dialog calls, and
 * the groups named by updateRequested. A spy is created after the preparing calls where their
 * updates would disturb the expected list. Several tests run a sequence on one controller, where a
 * step starts from what the one before left.
 */
#include "pages/main/main_logic_fixture.h"

#include "services/bean/login/resp_message.h"
#include "services/bean/market/resp_stock_market_index.h"
#include "services/bean/market/resp_sub_stock_market.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/socket/ys_hq_info.h"
#include "services/bean/trade/resp_unit_asset.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QKeyEvent>

class MainLogicTest : public MainLogicFixture {
 protected:
  // An update without a group comes out as an empty string.
  QStringList groups(const QSignalSpy& spy) const {
    QStringList out;
    for (const QList<QVariant>& args : spy) out << args.at(0).toString();
    return out;
  }
};

namespace {

// The rate comes before the change here, the reverse of IndexInfo, which takes the change before
// the percentage.
YsHqInfo quote(const QString& code, double last, double rate = 0, double change = 0) {
  YsHqInfo q;
  q.contractNo1 = code;
  q.qLastPrice = last;
  q.qChangeRate = rate;
  q.qChangeValue = change;
  return q;
}

UnitAssetInfo unit(qint64 id, const QString& currency, double realcash) {
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(currency);
  u.unitid = id;
  u.realcash = realcash;
  return u;
}

// A long of 100 bought at 10: at price 11 the gain is 100 and the value 1100.
StockPositionInfo held(const QString& innerCode, const QString& currency, double price) {
  StockPositionInfo p;
  p.innerCode = innerCode;
  p.currency = currency;
  p.openType = 1;
  p.type = 1;
  p.avgPrice = 10;
  p.holdCount = 100;
  p.currentPrice = price;
  return p;
}

}  // namespace

TEST_F(MainLogicTest, WindowSizeFollowsTheDisplay) {
  struct Case {
    double w, h, scale;
    QSize size;
  };
  // Most rows take 0.88 of the width and 0.926 of the height, cut to whole pixels, so 1689.6 gives
  // 1689. A low height is raised, 768 * 0.926 = 711.2 to 720, and large sizes are capped at 2880
  // by 1540. The display at scale 1.5 takes 0.95 of the width, 1280 * 0.95 = 1216, and the one
  // with 2880 physical pixels is filled whole.
  const Case cases[] = {
      {1920, 1080, 1.0, QSize(1689, 1000)},  // 1689.6 × 1000.08
      {1280, 800, 1.5, QSize(1216, 740)},    // 1216 × 740.8
      {2560, 1440, 1.0, QSize(2252, 1333)},  // not above 2560: 2252.8 × 1333.44
      {1366, 768, 1.0, QSize(1366, 720)},    {1367.5, 768, 1.0, QSize(1366, 720)},
      {1440, 900, 2.0, QSize(1440, 900)},    // 2880 physical
      {3200, 1800, 0.8, QSize(2816, 1540)},  // 2560 physical, height capped
      {2000, 1200, 1.25, QSize(1760, 1111)}, {3100, 1200, 0.8, QSize(2728, 1111)},
      {3300, 1700, 0.75, QSize(2880, 1540)},  // both caps: 2904 and 1574.2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "@" << c.scale);
    EXPECT_EQ(MainLogic::windowSizeFor(ScreenMetrics{QSizeF(c.w, c.h), c.scale}), c.size);
  }
  EXPECT_EQ(MainLogic::windowSizeFor(std::nullopt), QSize(1366, 800));
  EXPECT_EQ(MainLogic::windowSizeFor(ScreenMetrics{QSizeF(1920, 1080), 0}), QSize(1366, 800));
}

TEST_F(MainLogicTest, ReadyStepSizesShowsAndOpensTheReminder) {
  storeUser(QStringLiteral("1"));
  DBUserTradeAccount account;
  account.userId = 42;
  account.accountType = 3;
  account.accountNo = QStringLiteral("T100");
  account.status = 1;
  account.expireRemind = 1;
  account.expireDate = QStringLiteral("2027-01-31");
  account.applyId = 9;
  storeTradeAccount(account);
  // The screen query now fails, so the window takes the fallback size of 1366x800.
  screen.screen.reset();

  // The reminder depends on stored data, so its dialog can be checked once the database has
  // answered, not right after onReady.
  logic->onReady();
  settleDatabase();
  EXPECT_EQ(frame.calls, QStringList({"size:1366x800", "center", "show"}));
  EXPECT_EQ(dialogs, QStringList({"financeRemind:2027-01-31:9"}));

  // The same account without an applyId opens no reminder, though its expiry fields are unchanged.
  account.applyId.reset();
  storeTradeAccount(account);
  dialogs.clear();
  logic->onReady();
  settleDatabase();
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(MainLogicTest, UnitReplyPicksUnitsByIdAndCurrency) {
  const UnitAssetInfo usdBefore = state->stockUnitAssetInfoUSD;
  RespUnitAsset reply;
  // Id 0 marks the wallet whatever its currency, which is why the USD unit stays untouched by the
  // first entry.
  reply.data = {unit(0, QStringLiteral("USD"), 1), unit(7, QStringLiteral("HKD"), 2), unit(8, QStringLiteral("CNH"), 3),
                unit(9, QStringLiteral("EUR"), 4), unit(10, QStringLiteral("HKD"), 5)};
  EXPECT_FALSE(MainLogic::getPCUnitId(QStringLiteral("HKD")).has_value());  // units not loaded: no order
  QSignalSpy spy(logic, &QDLogic::updateRequested);
  logic->applyUnitAsset(reply);

  EXPECT_EQ(state->stockUnitAssetInfoWallet.realcash, 1);
  EXPECT_EQ(state->stockUnitAssetInfoHKD.unitid, 10);  // the later HKD unit
  EXPECT_EQ(state->stockUnitAssetInfoCNH.unitid, 8);
  EXPECT_EQ(state->stockUnitAssetInfoUSD, usdBefore);      // missing from the reply: kept
  EXPECT_EQ(state->stockUnitAssetInfoHKD.currentCash, 5);  // recomputed
  EXPECT_EQ(groups(spy), QStringList({"UnitAsset"}));

  // CNY shares the CNH unit, and USD goes to the HKD unit, so USD gives 10 rather than the
  // wallet's 0.
  const std::pair<const char*, qint64> ids[] = {{"CNH", 8}, {"CNY", 8}, {"HKD", 10}, {"USD", 10}};
  for (const auto& [currency, id] : ids)
    EXPECT_EQ(MainLogic::getPCUnitId(QString::fromLatin1(currency)), id) << currency;
}

TEST_F(MainLogicTest, HoldingsReplyKeepsFirstOfACodeSubscribesAndRecomputes) {
  RespUnitAsset units;
  units.data = {unit(7, QStringLiteral("HKD"), 1000)};
  logic->applyUnitAsset(units);
  std::optional<bool> refreshed;
  QObject listener;
  SocketPushes::on(&listener, SocketPushes::Push::kPositionRefreshOver, [&refreshed] { refreshed = true; });

  RespStockPositionList reply;
  // Were this duplicate taken, the gain would be (99 - 10) * 100 = 8900 and not 100; the entry at
  // price 0 adds nothing.
  StockPositionInfo second = held(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"), 99);
  reply.data = {held(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"), 11),
                held(QStringLiteral("00005_XHKG"), QStringLiteral("HKD"), 0), second};
  logic->applyPositionList(reply, false);
  drainEvents();

  EXPECT_TRUE(refreshed.value_or(false));
  EXPECT_EQ(state->positionMap.keys(), QStringList({"00700_XHKG", "00005_XHKG"}));
  EXPECT_EQ(state->positionMap.find(QStringLiteral("00700_XHKG"))->currentPrice, 11);
  // The delete must come first: in the other order it would remove the keys just added. The code
  // served twice is subscribed once.
  EXPECT_EQ(sockets, QStringList({"positions:delete", "positions:add:00700_XHKG,00005_XHKG"}));
  EXPECT_EQ(state->stockUnitAssetInfoHKD.holdyk, 100);
  EXPECT_TRUE(toast.texts.isEmpty());

  // An empty reply after a full one: the totals stay until the next unit reply.
  sockets.clear();
  // The empty reply still drops the old subscriptions and passes on an empty list of codes. This
  // call sets the flag to true, and the toast appears.
  logic->applyPositionList(RespStockPositionList(), true);
  EXPECT_TRUE(state->positionMap.isEmpty());
  EXPECT_EQ(state->stockUnitAssetInfoHKD.holdyk, 100);
  EXPECT_EQ(sockets, QStringList({"positions:delete", "positions:add:"}));
  EXPECT_EQ(toast.texts, QStringList({"暂无数据"}));
}

TEST_F(MainLogicTest, IndexBarWritesUniverseEntriesInPlace) {
  const StockRef sh = addIndex(QStringLiteral("000001_XSHG"), QStringLiteral("上证指数"));
  const StockRef sz = addIndex(QStringLiteral("399001_XSHE"), QStringLiteral("深证成指"));
  RespStockMarketIndex reply;
  // The middle code is not in the universe and gets no place in the bar, so two of the three
  // entries remain.
  reply.data.indexInfos = {IndexInfo{QStringLiteral("399001_XSHE"), 10000.5, -12.25, -0.12, {}},
                           IndexInfo{QStringLiteral("999999_XXXX"), 1, 1, 1, {}},
                           IndexInfo{QStringLiteral("000001_XSHG"), 3000.25, 15.5, 0.52, {}}};
  logic->applyStockMarketIndex(reply);
  ASSERT_EQ(state->indexBarList.size(), 2);
  // The bar shares the object with the universe tables, so a quote written into it shows in both
  // without a copy.
  EXPECT_EQ(state->indexBarList[0].get(), sz.get());  // the universe's record, reply order
  EXPECT_EQ(state->indexBarList[1].get(), sh.get());
  EXPECT_EQ(sh->lastPrice, 3000.25);
  EXPECT_EQ(sh->riseNum, 15.5);
  EXPECT_EQ(sh->risePercent, 0.52);

  QSignalSpy spy(logic, &QDLogic::updateRequested);
  logic->onMarket(quote(QStringLiteral("000001_XSHG"), 3000.25, 9, 9));  // same last price: ignored
  EXPECT_EQ(sh->riseNum, 15.5);
  logic->onMarket(quote(QStringLiteral("000001_XSHG"), 3001, 0.55, 16.25));
  EXPECT_EQ(sh->lastPrice, 3001);
  EXPECT_EQ(sh->risePercent, 0.55);
  EXPECT_EQ(sh->riseNum, 16.25);
  // One update for two quotes: the ignored one sends none.
  EXPECT_EQ(groups(spy), QStringList({""}));
}

TEST_F(MainLogicTest, QuotesMoveHeldPositionsAndTotals) {
  RespStockPositionList reply;
  reply.data = {held(QStringLiteral("00700_XHKG"), QStringLiteral("HKD"), 10.5)};
  logic->applyPositionList(reply, false);
  QSignalSpy spy(logic, &QDLogic::updateRequested);

  // 11.0004 rounds to 11.000, which differs from 10.5 and so counts as a move. The wallet follows,
  // as the HKD unit goes into it unconverted: 100 * 11 = 1100 in both.
  logic->onMarket(quote(QStringLiteral("00700_XHKG"), 11.0004));
  EXPECT_EQ(state->positionMap.find(QStringLiteral("00700_XHKG"))->currentPrice, 11.0);
  EXPECT_EQ(state->stockUnitAssetInfoHKD.totalValue, 1100);
  EXPECT_EQ(state->stockUnitAssetInfoWallet.totalValue, 1100);
  EXPECT_EQ(groups(spy), QStringList({"UnitAsset", "trade_position_list"}));
}

TEST_F(MainLogicTest, MarketSubscriptionChoosesDelayedOrRealTime) {
  struct Case {
    std::optional<qint64> open;  // nothing: a failure reply
    bool delayed;
  };
  // 2 and 3 give real-time quotes; 0, 1 and a failed request fall back to delayed ones.
  const Case cases[] = {{2, false}, {3, false}, {1, true}, {0, true}, {std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open.value_or(-1));
    sockets.clear();
    std::optional<RespSubStockMarket> reply;
    if (c.open) {
      reply = RespSubStockMarket();
      reply->data.open = *c.open;
    }
    logic->applyMarketSub(reply ? &*reply : nullptr);
    // The default is the opposite of the expected value, so a preference that was not written
    // fails the check.
    EXPECT_EQ(SharedPrefs::getBool(QString::fromLatin1(PrefKeys::kIsDelayMarket), !c.delayed), c.delayed);
    EXPECT_EQ(sockets, QStringList({"bind"}));
  }
}

TEST_F(MainLogicTest, ConnectivityClosesAndReopensOncePerChange) {
  state->reconnect = true;
  struct Step {
    QStringList results;
    QStringList calls;
    bool connectedLook;
  };
  // Sockets are touched when connectivity is lost or returns, not on each report: a second "none"
  // closes nothing, and a change from ethernet to wifi reopens nothing. Several results in one
  // report still cause a single reopening.
  const Step steps[] = {
      {{"wifi"}, {}, true},  // first report with connectivity
      {{"none"}, {"quote:disconnect", "trade:close"}, false},
      {{"none"}, {}, false},
      {{"ethernet"}, {"quote:reconnect", "trade:reconnect"}, true},
      {{"wifi"}, {}, true},  // wired to wireless
      {{"none"}, {"quote:disconnect", "trade:close"}, false},
      {{"wifi", "vpn"}, {"quote:reconnect", "trade:reconnect"}, true},
  };
  QSignalSpy spy(logic, &QDLogic::updateRequested);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.results.join(QLatin1Char(',')).toStdString());
    sockets.clear();
    logic->updateNetwork(s.results);
    EXPECT_EQ(sockets, s.calls);
    EXPECT_EQ(state->showsConnected(), s.connectedLook);
  }
  // The indicator is refreshed on each report, also when no socket is called.
  EXPECT_EQ(groups(spy).count(QStringLiteral("network")), int(std::size(steps)));
}

// "已连接" only while there is connectivity and every connection the session
// opened is up: a lost socket shows the error however the network is.
TEST_F(MainLogicTest, TheIndicatorWantsConnectivityAndEveryOpenedConnectionUp) {
  state->reconnect = true;
  struct Step {
    QStringList results;  // empty: no connectivity report, a socket's change
    bool socketsDown;
    bool connectedLook;
  };
  const Step steps[] = {
      {{"wifi"}, false, true},     {{}, true, false},  // the broker went away
      {{"wifi"}, true, false},     {{"none"}, true, false},
      {{"ethernet"}, true, false},  // connectivity back, the sockets coming back
      {{}, false, true},           {{"none"}, false, false},
  };
  QSignalSpy spy(logic, &QDLogic::updateRequested);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.results.join(QLatin1Char(',')).toStdString() + (s.socketsDown ? " down" : " up"));
    // Set before the call, because the controller asks connectionsDown while it works out the
    // indicator.
    socketsDown = s.socketsDown;
    if (s.results.isEmpty())
      logic->showNetwork();
    else
      logic->updateNetwork(s.results);
    EXPECT_EQ(state->showsConnected(), s.connectedLook);
  }
  EXPECT_EQ(groups(spy).count(QStringLiteral("network")), int(std::size(steps)));
}

TEST_F(MainLogicTest, NavigationKeepsRailHighlightForMessages) {
  QList<std::pair<double, bool>> changes;
  QObject listener;
  MainNavigation::onPageChange(&listener, [&changes](int page, bool sameTab) { changes.append({page, sameTab}); });
  // The page controller's listener is part of the start step's subscriptions.
  QObject::connect(state->pageController.get(), &PageController::pageChanged, &context,
                   [](int page) { MainNavigation::announcePageChange(page, false); });

  logic->switchTap(3);
  logic->switchTap(3);
  drainEvents();
  // The connection above supplies the announcement with false. The second tap on the same tab is
  // announced with true by the controller itself.
  EXPECT_EQ(changes, (QList<std::pair<double, bool>>{{3, false}, {3, true}}));
  EXPECT_EQ(state->selectedIndex, 3);

  // Messages are page 5, outside the rail, so the highlight stays on 3. A second click does not
  // toggle the button off; leaving by a tab does.
  logic->messageBtnClick();
  EXPECT_EQ(state->pageController->page(), 5);
  EXPECT_EQ(state->selectedIndex, 3);
  EXPECT_TRUE(state->messageBtn.isSelected);
  logic->messageBtnClick();
  EXPECT_TRUE(state->messageBtn.isSelected);

  logic->switchTap(1);
  EXPECT_FALSE(state->messageBtn.isSelected);
  EXPECT_EQ(state->pageController->page(), 1);
}

TEST_F(MainLogicTest, ThemeAndLanguageRebuildButtonsAndKeepTheIndicator) {
  // The error look is set up first, since a rebuild that started from defaults would lose it.
  logic->updateNetwork({QStringLiteral("none")});
  Texts::setLocale(QStringLiteral("en_US"));
  // A marker: it survives as long as the order button is not rebuilt.
  state->orderBtn.title = QStringLiteral("stale");
  logic->changeTheme();
  EXPECT_EQ(state->orderBtn.title, QStringLiteral("stale"));  // the theme leaves the order button
  EXPECT_EQ(state->networkStatusBtn.id, QStringLiteral("networkError"));
  logic->changeLanguage();
  EXPECT_EQ(state->orderBtn.title, QStringLiteral("Order"));
  EXPECT_EQ(state->networkStatusBtn.id, QStringLiteral("networkError"));
  EXPECT_EQ(state->networkStatusBtn.title, Texts::tr(QStringLiteral("网络异常")));
  ASSERT_EQ(state->itemList.size(), 5);
  EXPECT_EQ(state->itemList[0].title, Texts::tr(QStringLiteral("行情")));
}

TEST_F(MainLogicTest, UnreadProbeAndMessageEvent) {
  // The flag follows whether the reply holds a message, so an empty reply clears it.
  RespMessage some;
  some.data.append(MessageInfo());
  logic->applyMessageList(some);
  EXPECT_TRUE(state->hasUnreadMessage);
  logic->applyMessageList(RespMessage());
  EXPECT_FALSE(state->hasUnreadMessage);
  logic->switchTap(2);
  EXPECT_FALSE(state->hasUnreadMessage);
}

TEST_F(MainLogicTest, PositionClickMovesTheSelection) {
  RespStockPositionList reply;
  reply.data = {held(QStringLiteral("A_X"), QStringLiteral("HKD"), 1),
                held(QStringLiteral("B_X"), QStringLiteral("HKD"), 1)};
  logic->applyPositionList(reply, false);
  // The selection is a flag on the positions themselves, so the second click has to clear the
  // first one's flag as well as set its own.
  logic->onPositionClick(QStringLiteral("A_X"));
  logic->onPositionClick(QStringLiteral("B_X"));
  EXPECT_FALSE(state->positionMap.find(QStringLiteral("A_X"))->selected);
  EXPECT_TRUE(state->positionMap.find(QStringLiteral("B_X"))->selected);
}
