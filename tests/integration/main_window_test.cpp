/*
 * Runs the main window against the local broker and compares what it holds and shows with the
 * broker's own records. The cases follow it through the start, incoming quotes, server pushes,
 * failed reloads, lost connectivity, a reply that comes after the window has closed, and live
 * changes of theme and language. Expected figures are computed from the seeded holdings or from
 * scripted quotes. Where nothing may happen, a case first waits for a related reply or event and
 * drains the queue, so that an absence is not checked too early.
 */
#include "main_window_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "common/qd_color_config.h"
#include "common/theme_utils.h"
#include "look_switch.h"
#include "pages/main/asset_calculation.h"
#include "pages/main/navigation_rail.h"
#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"
#include "router/my_app.h"
#include "services/bean/trade/unit_asset_info.h"
#include "universe/security_master.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_icon_button.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The demo customer's seeded holdings (TradeSeed).
const QString kHeld = QStringLiteral("00700_XHKG");  // HKD, long 1000
// Chosen from the universe when first asked (not at static initialisation).
QString receiptCode() { return TradeSeed::receipt().innerCode; }        // HKD, stock type 4, long 500
QString suspendedCode() { return TradeSeed::suspended().innerCode; }    // HKD, priced 0, valued at its last close
QString freeSharesCode() { return TradeSeed::freeShares().innerCode; }  // HKD, average price 0
const QString kMainland = QStringLiteral("600519_XSHG");                // "CNY", short 100
const QString kIndex = QStringLiteral("000001_XSHG");
const QString kUnits = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
const QString kHoldings = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
// The unread probe, sent once by the start and again by getMessageList.
const QString kProbe = QStringLiteral("FinanceAppAPI/sysnotice/query");

// findChild searches only below a widget, so each top-level widget is first tested itself and then
// searched. Null means that no reminder is up yet, which lets callers poll with it.
FinanceRemindDialogPage* financeReminder() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<FinanceRemindDialogPage*>(w)) return dialog;
    if (auto* dialog = w->findChild<FinanceRemindDialogPage*>()) return dialog;
  }
  return nullptr;
}

class MainWindowTest : public MainWindowFixture {
 protected:
  // The lookup is dereferenced unchecked, so this is for use only once openSignedIn has succeeded
  // and the held code is in the map.
  const StockPositionInfo& held() { return *st().positionMap.find(kHeld); }
  // The broker's record of a seeded holding.
  BookPosition seeded(const QString& code) {
    // The book files holdings by security id, so the inner code is translated through the security
    // master before comparing.
    for (const BookPosition& p : TradeBook::of(broker()).customer(DemoAccount::kUserId).positions)
      if (p.stockId == SecurityMaster::instance().byInnerCode(code)->id) return p;
    // A fatal assertion cannot be used in a function that returns a value, so the test is marked
    // as failed and goes on with an empty record.
    ADD_FAILURE() << "not held: " << code.toStdString();
    return {};
  }
  // Waits for an exact match, so the price has to be given as the client stores it, which for the
  // prices of the seeded walk means rounded to three decimals. A code missing from the map counts
  // as not yet priced.
  bool priced(const QString& code, double price) {
    return waitUntil([&] {
      const StockPositionInfo* p = st().positionMap.find(code);
      return p && p->currentPrice == price;
    });
  }
  // A quote socket connection and a trade socket connection are open and logged in.
  bool socketsBackUp(int tradeLogins) {
    // `tradeLogins` is the total number of logins in the broker's log, not the number of new ones:
    // pass the count from before the loss plus one, or an old login satisfies the wait. The quote
    // count must be exactly 1, so an old connection still open beside the new one fails as well.
    return waitUntil([&] {
      return tradeServer().logins.size() >= tradeLogins && quoteServer().connectionCount() == 1 &&
             quoteKeys().contains(kHeld) &&
             SocketManager::instance().connectStatus() == SocketManager::ConnectStatusEnum::connect;
    });
  }
};

TEST_F(MainWindowTest, TheStartLoadsTheAccountAndSubscribesTheHeldCodes) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  const QStringList startPaths{QStringLiteral("apix/v1/hqdata/GetMainIndexMsg"), kUnits, kHoldings, kProbe,
                               QStringLiteral("FinanceAppAPI/user/queryUserSub")};
  // The start sends them all without waiting for one another: the last may still be on its way.
  ASSERT_TRUE(waitUntil([&] {
    return std::all_of(startPaths.begin(), startPaths.end(), [&](const QString& p) { return restCalls(p) > 0; });
  }));
  // At least one call per path has been seen; after draining, a repeated call would show up as 2.
  drainEvents();
  for (const QString& path : startPaths) EXPECT_EQ(restCalls(path), 1) << path.toStdString();
  const auto probe = core().lastOutcome(kProbe);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->params.value(QStringLiteral("start")).toInteger(), 0);
  EXPECT_EQ(probe->params.value(QStringLiteral("size")).toInteger(), 1);
  EXPECT_EQ(probe->params.value(QStringLiteral("state")).toInteger(), 2);
  // 2 is the type of this signed-in trading user; the user without a securities account gets 0 in
  // the next case.
  EXPECT_EQ(st().loginType, 2);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kIsRunning));
  // The broker's user has real-time quotes (once its answer is in).
  EXPECT_TRUE(waitUntil([] { return !SharedPrefs::getBool(PrefKeys::kIsDelayMarket, true); }));
  // Every held code and the three indices are subscribed on the broker.
  const QStringList keys = quoteKeys();
  for (const QString& code : st().positionMap.keys() + QStringList{kIndex, "399001_XSHE", "000300_XSHG"})
    EXPECT_TRUE(keys.contains(code)) << code.toStdString();
  // On the wire: an unsubscribe of every key, the indices, then the held codes.
  const QStringList indices{kIndex, "399001_XSHE", "000300_XSHG"};
  bool unsubscribedAll = false, indicesSubscribed = false, positionsSubscribed = false;
  // Control 0 is an unsubscribe and 1 a subscribe. Each flag can be set only after the one before
  // it, so the pass proves the order and not just the presence: unsubscribe, indices, held codes
  // set all three, while held codes sent only ahead of the indices leave the last flag false.
  for (const QuoteSubscriptionRecord& r : quoteServer().subscriptions) {
    if (r.control == 0 && !indicesSubscribed) unsubscribedAll = true;
    if (r.control == 1 && unsubscribedAll && r.codes == indices) indicesSubscribed = true;
    if (r.control == 1 && indicesSubscribed && r.codes.contains(kHeld)) positionsSubscribed = true;
  }
  EXPECT_TRUE(unsubscribedAll && indicesSubscribed && positionsSubscribed);
  const QStringList heldCodes = st().positionMap.keys();
  const QSet<QString> heldSet(heldCodes.begin(), heldCodes.end());
  bool heldSubscribed = false;
  for (const QuoteSubscriptionRecord& r : quoteServer().subscriptions)
    if (r.control == 1 && QSet<QString>(r.codes.begin(), r.codes.end()) == heldSet) heldSubscribed = true;
  EXPECT_TRUE(heldSubscribed) << "one subscribe of exactly the held codes";

  // Before any quote: the suspended position keeps the server's figures, the
  // receipt makes the HKD unit's receipt value and the short "CNY" position
  // the CNH unit's market value, negative as its count is.
  const StockPositionInfo& suspended = *st().positionMap.find(suspendedCode());
  // The broker values this holding at 0, yet its 2000 shares count at the last close: with a close
  // of 5 and an average price of 4 the value would be 10000 and the profit 2000.
  const BookPosition halted = seeded(suspendedCode());
  EXPECT_EQ(halted.valuedAt, 0);
  EXPECT_DOUBLE_EQ(suspended.totalValue, halted.lastClose * 2000);
  EXPECT_DOUBLE_EQ(suspended.holdYk, (halted.lastClose - halted.avgPrice) * 2000);
  ASSERT_TRUE(st().positionMap.find(receiptCode()) && st().positionMap.find(kMainland));
  EXPECT_EQ(st().positionMap.find(receiptCode())->stockType, 4);
  EXPECT_EQ(st().positionMap.find(kMainland)->currency, QStringLiteral("CNY"));
  EXPECT_DOUBLE_EQ(st().stockUnitAssetInfoHKD.totalValuecy, seeded(receiptCode()).valuedAt * 500);
  // The position is in "CNY" but is added to the CNH unit. As it is short 100, a price of 1500
  // would count as -150000.
  EXPECT_DOUBLE_EQ(st().stockUnitAssetInfoCNH.totalValue, -seeded(kMainland).valuedAt * 100);
  const BookPosition free = seeded(freeSharesCode());
  // All four HKD holdings are added up: 1000 held, 500 receipts, 2000 suspended at the last close,
  // and the free shares by the count in the book. The small tolerance covers the rounding of a sum
  // whose order may differ.
  EXPECT_NEAR(st().stockUnitAssetInfoHKD.totalValue,
              seeded(kHeld).valuedAt * 1000 + seeded(receiptCode()).valuedAt * 500 + halted.lastClose * 2000 +
                  free.valuedAt * double(free.count),
              1e-6);
}

TEST_F(MainWindowTest, WithoutASecuritiesAccountNoAccountCallIsMadeAndQuotesAreDelayed) {
  // Starts from the opposite value, so the true awaited below can only have been written by this
  // start.
  SharedPrefs::setBool(PrefKeys::kIsDelayMarket, false);
  start();
  passwordLogin(demoPassword(), QString::fromLatin1(DemoUsers::kNoAccountEmail));
  ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
  openMain();
  ASSERT_TRUE(waitUntil([&] { return st().indexBarList.size() == 3; }));
  // Delayed quotes are chosen on the last of the start step's account checks,
  // which the database answers in order: every account call was decided.
  ASSERT_TRUE(waitUntil([&] { return SharedPrefs::getBool(PrefKeys::kIsDelayMarket, false); }));
  drainEvents();
  for (const QString& path : {kUnits, kHoldings, kProbe, QStringLiteral("FinanceAppAPI/user/queryUserSub")})
    EXPECT_EQ(restCalls(path), 0) << path.toStdString();
  EXPECT_EQ(st().loginType, 0);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kIsRunning));
}

TEST_F(MainWindowTest, AFinancingContractNearItsEndIsRemindedAfterTheFirstFrame) {
  openSignedIn(QString::fromLatin1(DemoUsers::kRemindEmail));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return financeReminder() != nullptr; }));
  FinanceRemindDialogPage* reminder = financeReminder();
  EXPECT_EQ(reminder->logic()->expireDate(), QString::fromLatin1(DemoUsers::kRemindExpireDate));
  EXPECT_EQ(reminder->logic()->applyId(), DemoUsers::kRemindApplyId);
  EXPECT_TRUE(reminder->message()->text().contains(QString::fromLatin1(DemoUsers::kRemindExpireDate)));
  reminder->close();
}

TEST_F(MainWindowTest, IndexBarAndTotalsFollowTheBrokersQuotes) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return indexBarTexts().size() == 3; }));
  EXPECT_TRUE(indexBarTexts().at(0).startsWith(QStringLiteral("上证指数 ")))
      << indexBarTexts().join(u'|').toStdString();

  // The change is measured from the close, so the close is set first. 3050.125 - 3000 = 50.125,
  // and 50.125 / 3000 is 1.6708%. Price and change both end on an exact half cent, so the shown
  // 3050.13 and 50.13 also fix the rounding as half up; half to even would give 3050.12 and 50.12.
  quotes->setClose(kIndex, 3000);
  quotes->push(kIndex, 3050.125);
  EXPECT_TRUE(waitUntil([&] { return indexBarTexts().value(0) == QStringLiteral("上证指数 3050.13 +50.13 +1.67%"); }))
      << indexBarTexts().join(u'|').toStdString();
  // Below the close: 2990.5 - 3000 = -9.5, and -9.5 / 3000 is -0.3167%, shown as -0.32%.
  quotes->push(kIndex, 2990.5);
  EXPECT_TRUE(waitUntil([&] { return indexBarTexts().value(0) == QStringLiteral("上证指数 2990.50 -9.50 -0.32%"); }))
      << indexBarTexts().join(u'|').toStdString();

  // A held HKD position: its figures, the HKD unit and the wallet move with it.
  quotes->push(kHeld, 360.5);
  ASSERT_TRUE(priced(kHeld, 360.5));
  EXPECT_DOUBLE_EQ(held().holdYk, (360.5 - seeded(kHeld).avgPrice) * 1000);
  EXPECT_DOUBLE_EQ(held().totalValue, 360500);
  // Only the change is compared, since the starting cash depends on the seed. A rise of 10 on 1000
  // shares is 10000, and the wallet grows by the same amount, so HKD enters it one to one.
  const double hkdCash = st().stockUnitAssetInfoHKD.currentCash;
  const double walletCash = st().stockUnitAssetInfoWallet.currentCash;
  quotes->push(kHeld, 370.5);
  ASSERT_TRUE(priced(kHeld, 370.5));
  EXPECT_NEAR(st().stockUnitAssetInfoHKD.currentCash - hkdCash, 10000, 1e-6);
  EXPECT_NEAR(st().stockUnitAssetInfoWallet.currentCash - walletCash, 10000, 1e-6);
  const QString shown = QDUtils::formatMoney(st().stockUnitAssetInfoWallet.currentCash, 2);
  EXPECT_TRUE(waitUntil([&] { return mineCell("Wallet", "currentCash") == shown; }))
      << mineCell("Wallet", "currentCash").toStdString() << " vs " << shown.toStdString();

  // The seeded walk moves every subscribed key; every held code follows it.
  ASSERT_GT(quotes->step(), 0);
  for (const QString& code : st().positionMap.keys())
    EXPECT_TRUE(priced(code, AssetCalculation::round3(quotes->price(code)))) << code.toStdString();
}

// A failed reload keeps every figure; only the holdings and the unread probe
// tell the user, with the server's own message.
TEST_F(MainWindowTest, FailedReloadsKeepEveryFigureAndOnlyHoldingsAndTheProbeToast) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  // The start's own probe and index bar have to be done first, or their replies could be counted
  // as the faulty ones below or change the bar after the snapshot.
  ASSERT_TRUE(waitUntil([&] { return restCalls(kProbe) == 1 && indexBarTexts().size() == 3; }));
  drainEvents();
  // A real HKD record with one field taken out, sent with the success code "0": the reply as such
  // succeeds and only reading the record can fail.
  QJsonObject badUnit = st().stockUnitAssetInfoHKD.toJson().toJsonObject();
  badUnit.remove(QStringLiteral("levelnum"));
  const QByteArray badUnits =
      QJsonDocument(QJsonObject{{"code", "0"}, {"msg", "ok"}, {"data", QJsonArray{badUnit}}}).toJson();
  struct Case {
    const char* name;
    QString path;
    RestSwitch fault;
    std::function<void()> reload;
    // The exact list of toasts expected; an empty one means the failure must stay silent.
    QStringList toasts;
  };
  const Case cases[] = {
      {"holdings",
       kHoldings,
       RestSwitch::failure(QStringLiteral("1"), QStringLiteral("持仓查询失败")),
       [&] { main->getPositionList(); },
       {QStringLiteral("持仓查询失败")}},
      {"probe",
       kProbe,
       RestSwitch::failure(QStringLiteral("1"), QStringLiteral("消息查询失败")),
       [&] { main->getMessageList(); },
       {QStringLiteral("消息查询失败")}},
      {"units",
       kUnits,
       RestSwitch::failure(QStringLiteral("1"), QStringLiteral("资产查询失败")),
       [&] { main->getUserTradeInfoList(false); },
       {}},
      {"unit record without levelnum",
       kUnits,
       RestSwitch::raw(badUnits),
       [&] { main->getUserTradeInfoList(false); },
       {}},
      {"index bar",
       QStringLiteral("apix/v1/hqdata/GetMainIndexMsg"),
       RestSwitch::failure(1, QStringLiteral("行情失败")),
       [&] { main->getStockMarketIndex(); },
       {}},
  };
  const QJsonObject hkd = st().stockUnitAssetInfoHKD.toJson().toJsonObject();
  const QJsonObject wallet = st().stockUnitAssetInfoWallet.toJson().toJsonObject();
  const QStringList codes = st().positionMap.keys();
  const double heldYk = held().holdYk;
  const QStringList bar = indexBarTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toast.texts.clear();
    const int before = responses(c.path);
    core().setSwitch(c.path, c.fault);
    c.reload();
    // Counts replies printed by the client, not requests seen by the broker, so the fault has
    // reached the client before the figures are compared.
    ASSERT_TRUE(waitUntil([&] { return responses(c.path) == before + 1; }));
    drainEvents();
    // Two rounds use the units path with different faults, and a switch must not reach a later
    // request.
    core().clearSwitch(c.path);
    EXPECT_EQ(toast.texts, c.toasts);
    EXPECT_EQ(st().stockUnitAssetInfoHKD.toJson().toJsonObject(), hkd);
    EXPECT_EQ(st().stockUnitAssetInfoWallet.toJson().toJsonObject(), wallet);
    EXPECT_EQ(st().positionMap.keys(), codes);
    EXPECT_EQ(held().holdYk, heldYk);
    EXPECT_EQ(indexBarTexts(), bar);
  }
}

TEST_F(MainWindowTest, RepliesAndPushesAfterTheWindowClosedTouchNothing) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  const int before = responses(kHoldings);
  const int asked = restCalls(kHoldings);
  // The failure would raise a toast if the window were still open, as the reload case shows.
  // heldBack keeps the reply on the broker until release, so it arrives only after the window has
  // gone.
  core().setSwitch(kHoldings, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("持仓查询失败")).heldBack());
  main->getPositionList();
  ASSERT_TRUE(waitUntil([&] { return core().heldCount(kHoldings) == 1; }, kRoundTripBoundMs));
  EXPECT_EQ(restCalls(kHoldings), asked + 1);
  // Signed out while the reply is on its way: the window and its controller go.
  window.reset();
  ControllerRegistry::clear();
  main = nullptr;
  EXPECT_EQ(core().release(kHoldings), 1);
  ASSERT_TRUE(waitUntil([&] { return responses(kHoldings) == before + 1; }, kRoundTripBoundMs));
  quotes->push(kHeld, 361.125);
  // The asset push's refresh event comes after its debounce.
  QObject listener;
  bool refreshed = false;
  // A listener of the test's own proves that the push was delivered; without it an unchanged units
  // count could simply mean a lost push.
  SocketPushes::on(&listener, SocketPushes::Push::kAssetRefresh, [&] { refreshed = true; });
  const int units = restCalls(kUnits);
  EXPECT_EQ(tradeServer().push(16), 1);
  ASSERT_TRUE(waitUntil([&] { return refreshed; }));
  drainEvents();
  EXPECT_TRUE(toast.texts.isEmpty()) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(restCalls(kUnits), units);
}

TEST_F(MainWindowTest, AnAssetPushReloadsTheUnitsAndAMessagePushLightsTheDot) {
  NoticeBoard& board = NoticeBoard::of(broker());
  // All notices are read before the window opens, so the dot is dark at first and only the later
  // announcement can light it.
  board.setNotices(DemoAccount::kUserId, NoticeBoard::allRead());
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return restCalls(kProbe) == 1; }));
  drainEvents();
  EXPECT_FALSE(st().hasUnreadMessage);
  EXPECT_FALSE(page->titleBar()->dotShown());

  // The server's cash changes, then it pushes an asset change.
  UnitAssetInfo hkd = st().stockUnitAssetInfoHKD;
  hkd.realcash += 12345;
  // From here the broker answers with the raised HKD record alone. The record is captured by
  // value, so the handler does not depend on the local variable.
  core().handle("POST", kUnits,
                [hkd](const RestCall&) { return RestCore::ok(QJsonArray{hkd.toJson().toJsonObject()}); });
  const double before = st().stockUnitAssetInfoHKD.currentCash;
  EXPECT_EQ(tradeServer().push(16), 1);
  ASSERT_TRUE(waitUntil([&] { return restCalls(kUnits) == 2; }));
  EXPECT_TRUE(waitUntil([&] { return st().stockUnitAssetInfoHKD.realcash == hkd.realcash; }));
  EXPECT_NEAR(st().stockUnitAssetInfoHKD.currentCash - before, 12345, 1e-6);
  const QString shown = QDUtils::formatMoney(st().stockUnitAssetInfoHKD.currentCash, 2);
  EXPECT_TRUE(waitUntil([&] { return mineCell("HKD", "currentCash") == shown; }));

  NoticeBoard::Notice notice;
  notice.id = 99;
  notice.name = QStringLiteral("新通知");
  notice.html = QStringLiteral("<p>通知</p>");
  notice.createTime = QStringLiteral("2026-12-14 10:00:00");
  EXPECT_EQ(board.announce(DemoAccount::kUserId, notice), 1);
  EXPECT_TRUE(waitUntil([&] { return page->titleBar()->dotShown(); }));
  EXPECT_TRUE(st().hasUnreadMessage);
}

TEST_F(MainWindowTest, NoConnectivityShowsTheErrorAndClosesBothSocketsOnTheBroker) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(networkTitle(), QStringLiteral("已连接"));
  // The recorder keeps closed connections, so only the increase from here tells what the loss
  // closed.
  const int tradeClosed = closed(SocketKind::Trade);
  const int quoteClosed = closed(SocketKind::Quote);

  connectivity.change({QStringLiteral("none")});
  EXPECT_TRUE(waitUntil([&] { return networkTitle() == QStringLiteral("网络异常"); }));
  EXPECT_TRUE(waitUntil(
      [&] { return closed(SocketKind::Trade) == tradeClosed + 1 && closed(SocketKind::Quote) == quoteClosed + 1; }));
  // Checks the present state too: a socket that closed and was opened again at once would pass the
  // counts above.
  EXPECT_EQ(quoteServer().connectionCount(), 0);
  EXPECT_EQ(recorder().lastOpenConnection(SocketKind::Trade), std::nullopt);
}

TEST_F(MainWindowTest, LostAndRegainedTwiceReopensBothSocketsTwiceAndWiredToWirelessDoesNothing) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  const int tradeOpened = accepted(SocketKind::Trade);
  const int quoteOpened = accepted(SocketKind::Quote);
  const int tradeClosed = closed(SocketKind::Trade);
  const int quoteClosed = closed(SocketKind::Quote);

  // Both are connected states, so the sockets must stay as they are; the rounds below go through
  // "none" to close them.
  connectivity.change({QStringLiteral("ethernet")});
  connectivity.change({QStringLiteral("wifi")});
  // A round trip to the broker: a socket opened or closed before it would show.
  const int probes = restCalls(kProbe);
  main->getMessageList();
  ASSERT_TRUE(waitUntil([&] { return restCalls(kProbe) == probes + 1; }));
  drainEvents();
  EXPECT_EQ(accepted(SocketKind::Trade), tradeOpened);
  EXPECT_EQ(accepted(SocketKind::Quote), quoteOpened);
  EXPECT_EQ(closed(SocketKind::Trade), tradeClosed);
  EXPECT_EQ(closed(SocketKind::Quote), quoteClosed);

  // The counts add up over the rounds, so round 2 expects two more closed connections than the
  // start. Each round waits for the close before reporting the network back, otherwise the loss
  // and the return could overlap.
  for (int round = 1; round <= 2; ++round) {
    const int logins = int(tradeServer().logins.size());
    connectivity.change({QStringLiteral("none")});
    ASSERT_TRUE(waitUntil([&] {
      return closed(SocketKind::Trade) == tradeClosed + round && closed(SocketKind::Quote) == quoteClosed + round;
    })) << "round "
        << round;
    connectivity.change({QStringLiteral("wifi")});
    ASSERT_TRUE(socketsBackUp(logins + 1)) << "round " << round;
    EXPECT_TRUE(waitUntil([&] { return networkTitle() == QStringLiteral("已连接"); }));
  }
  drainEvents();
  EXPECT_EQ(accepted(SocketKind::Trade), tradeOpened + 2);
  EXPECT_EQ(accepted(SocketKind::Quote), quoteOpened + 2);
  EXPECT_EQ(closed(SocketKind::Trade), tradeClosed + 2);
  EXPECT_EQ(closed(SocketKind::Quote), quoteClosed + 2);
  // The reopened quote socket carries the held codes again: quotes still move the totals.
  quotes->push(kHeld, 355.125);
  EXPECT_TRUE(priced(kHeld, 355.125));
}

// The signed-in window switched live, as the settings switch it, to each
// theme and language, pictured to PNG: into $QD_MAIN_WINDOW_PICTURES when set
// (for a person to look at), else into a scratch folder.
TEST_F(MainWindowTest, TheLiveWindowFollowsThemeAndLanguageAndIsPictured) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  quotes->setClose(kIndex, 3000);
  quotes->push(kIndex, 3050.125);
  quotes->setClose(QStringLiteral("399001_XSHE"), 9400);
  quotes->push(QStringLiteral("399001_XSHE"), 9356.1);
  ASSERT_TRUE(waitUntil([&] { return indexBarTexts().value(0).contains(QStringLiteral("3050.13")); }));
  // Deletes its folder when the test ends, so pictures outlive the run only in the folder named by
  // the environment variable.
  QTemporaryDir scratch;
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  // The hook is shared by the whole process, so it is taken off again at the end of the test.
  ThemeUtils::setRebuildHook(&MyApp::rebuildAll);
  window->resize(1366, 720);
  struct Look {
    const char* theme;
    qint64 topicColor;
    const char* locale;
    QString order;
    QString network;
    QString markets;
    QString search;
  };
  // Each step changes one thing only: from the dark Chinese start to light, then to English, back
  // to dark, and back to Chinese. A part that misses one kind of change therefore shows up in the
  // round that makes it.
  const Look looks[] = {
      {"light", 1, "zh_CN", QStringLiteral("下单"), QStringLiteral("已连接"), QStringLiteral("行情"),
       QStringLiteral("搜索")},
      {"light", 1, "en_US", QStringLiteral("Order"), QStringLiteral("Connected"), QStringLiteral("Markets"),
       QStringLiteral("Search")},
      {"dark", 2, "en_US", QStringLiteral("Order"), QStringLiteral("Connected"), QStringLiteral("Markets"),
       QStringLiteral("Search")},
      // The start look, last.
      {"dark", 2, "zh_CN", QStringLiteral("下单"), QStringLiteral("已连接"), QStringLiteral("行情"),
       QStringLiteral("搜索")},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.theme) + " " + look.locale);
    ASSERT_TRUE(switchLook(look.topicColor, look.locale));
    // Every part in the new look: buttons, rail (at the next frame), search field, logo.
    const QColor text = QDColorConfig().COLOR_FFFFFF_2222222;
    // Looked up anew in each poll and tested for null, so no pointer is kept while the rail is
    // being restyled.
    const auto railItem = [&] { return page->rail()->item(0); };
    EXPECT_TRUE(waitUntil([&] {
      return page->orderButton()->titleLabel()->text() == look.order && networkTitle() == look.network && railItem() &&
             railItem()->text() == look.markets && railItem()->palette().color(QPalette::ButtonText) == text;
    })) << page->orderButton()->titleLabel()->text().toStdString()
        << " / " << networkTitle().toStdString();
    StockSearchField* field = page->titleBar()->searchField();
    EXPECT_EQ(field->placeholderText(), look.search);
    EXPECT_EQ(page->titleBar()->messageButton()->toolTip(),
              look.locale == std::string("en_US") ? QStringLiteral("Message") : QStringLiteral("消息"));
    // The field takes its look in the page's restyle, a turn after the rail.
    EXPECT_TRUE(waitUntil([&] { return field->styleSheet().contains(QDColorConfig().COLOR_FFFFFF_2222222.name()); }))
        << field->styleSheet().toStdString();
    drainEvents();
    const QImage picture = window->grab().toImage();
    ASSERT_EQ(picture.size(), QSize(1366, 720));
    // Four points spread over the window must not all have one colour, which is enough to tell a
    // drawn window from an empty one.
    EXPECT_GT(
        QSet<QRgb>({picture.pixel(10, 10), picture.pixel(683, 360), picture.pixel(1300, 705), picture.pixel(30, 300)})
            .size(),
        1)
        << "a blank picture";
    EXPECT_TRUE(picture.save(QDir(folder).filePath(
        QStringLiteral("main_window_%1_%2.png").arg(QLatin1String(look.theme), QLatin1String(look.locale)))));
  }
  ThemeUtils::setRebuildHook({});
}

}  // namespace
