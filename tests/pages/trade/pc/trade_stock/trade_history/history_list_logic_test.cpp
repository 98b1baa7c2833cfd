/*
 * Checks when the history lists ask the server and what they do with the answer. Starting a
 * controller sends its first query, and later ones come from `query()` or from a socket push; each
 * lands in `queries`, where the test inspects the body and then answers or fails it. A push is
 * handled through the event loop, so `drainEvents()` has to run before its effect can be seen.
 * Whether a load runs behind the loading indicator also decides if an empty result is announced.
 */
#include "pages/trade/pc/trade_stock/trade_history/trade_history_fixture.h"
#include "support/socket_push.h"

#include <QJsonArray>
#include <QSignalSpy>

using HistoryListLogicTest = TradeHistoryFixture;

namespace {

// A deal with the fields its record is parsed from; only the number varies, to tell rows apart.
// Taking `innerCode` out is enough to make the whole reply unreadable, which the failure test
// relies on.
QJsonObject historyDealJson(qint64 dealNo) {
  return QJsonObject{{"dealNo", dealNo},
                     {"contractNo", "00700"},
                     {"tradeFlag", 1},
                     {"tradeFlagStr", "买入"},
                     {"tradeNums", 100},
                     {"sxf", 5},
                     {"tradePrice", 320.4},
                     {"yk", 0},
                     {"tradeTime", "2026-03-05 10:00:00"},
                     {"contractName", "腾讯"},
                     {"currency", "HKD"},
                     {"marketCode", "103"},
                     {"marketType", 1},
                     {"stockId", 7},
                     {"innerCode", "00700_XHKG"}};
}

}  // namespace

// Bodies are compared as text, so the key names and their order count too: the summary says
// `startTime` and `endTime` where the other two say `startDate` and `endDate`. The order in which
// the lists start fixes the indexes into `queries`.
TEST_F(HistoryListLogicTest, FirstLoadsAskForTodayWithExactlyTheirKeys) {
  startList<OrderDealHistoryLogic>();
  startList<OrderHzRecordLogic>();
  startList<OrderRecordHistoryLogic>();
  ASSERT_EQ(queries.size(), 3);
  EXPECT_EQ(queries[0].body, R"({"startDate":"2026-03-05","endDate":"2026-03-05","codeOrname":""})");
  EXPECT_EQ(queries[1].body, R"({"startTime":"2026-03-05","endTime":"2026-03-05","codeOrname":""})");
  EXPECT_EQ(queries[2].body,
            R"({"cancel":1,"type":2,"startDate":"2026-03-05","endDate":"2026-03-05","codeOrname":"","algoId":null})");
  // Deals and the summary load behind the indicator, the order records without.
  EXPECT_TRUE(queries[0].loading);
  EXPECT_TRUE(queries[1].loading);
  EXPECT_FALSE(queries[2].loading);
}

TEST_F(HistoryListLogicTest, WithoutAStockLoginNothingIsAsked) {
  // Set before the list starts, since starting already triggers the first load. The explicit query
  // and the push then show that the login is asked for on those paths as well.
  stockLogin = false;
  auto* deals = startList<OrderDealHistoryLogic>();
  deals->query(QStringLiteral("7"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
  SocketPushes::announce(SocketPushes::Push::kPositionRefresh);
  drainEvents();
  EXPECT_TRUE(queries.isEmpty());
  EXPECT_TRUE(toast.texts.isEmpty());
}

TEST_F(HistoryListLogicTest, EmptyResultToastsOnlyWhenLoadedBehindTheIndicator) {
  auto* deals = startList<OrderDealHistoryLogic>();
  queries.takeFirst().answer(replyOf(QJsonArray()));
  EXPECT_EQ(toast.texts, QStringList{"暂无数据"});  // the first load shows the indicator
  toast.texts.clear();

  // A reload caused by a push runs without the indicator. The user did not ask for it, so an empty
  // result stays silent, while the explicit query below toasts again.
  SocketPushes::announce(SocketPushes::Push::kPositionRefresh);
  drainEvents();
  ASSERT_EQ(queries.size(), 1);
  EXPECT_FALSE(queries[0].loading);
  queries.takeFirst().answer(replyOf(QJsonArray()));
  EXPECT_TRUE(toast.texts.isEmpty());

  deals->query(QString(), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
  queries.takeFirst().answer(replyOf(QJsonArray()));
  EXPECT_EQ(toast.texts, QStringList{"暂无数据"});
}

// The order records make their first load without the indicator, so the rule for silent loads
// covers it.
TEST_F(HistoryListLogicTest, RecordsFirstEmptyLoadSaysNothing) {
  startList<OrderRecordHistoryLogic>();
  queries.takeFirst().answer(replyOf(QJsonArray()));
  EXPECT_TRUE(toast.texts.isEmpty());
}

TEST_F(HistoryListLogicTest, FailuresKeepTheRowsAndSayWhy) {
  auto* deals = startList<OrderDealHistoryLogic>();
  queries.takeFirst().answer(replyOf(QJsonArray{historyDealJson(1), historyDealJson(2)}));
  ASSERT_EQ(deals->rowCount(), 2);
  // Attached after the good load, so it counts only signals raised by the three failures; none may
  // be raised, because the rows do not change.
  QSignalSpy changed(deals, &HistoryListLogic::rowsChanged);

  deals->query(QString(), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
  // A failure with its own message shows that message. The two unreadable replies below have none
  // to show and fall back to the general text.
  queries.takeFirst().fail(BaseResponse(QStringLiteral("1"), QStringLiteral("查询太频繁")));
  // A reply whose record is broken takes the same path with the catalogue's text.
  QJsonObject broken = historyDealJson(3);
  broken.remove("innerCode");
  deals->query(QString(), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
  // One record that cannot be read fails the whole reply; the list is not shown in part.
  queries.takeFirst().answer(replyOf(QJsonArray{broken}));
  deals->query(QString(), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
  queries.takeFirst().answer(QJsonObject{{"code", "0"}, {"msg", "success"}});  // no "data"

  EXPECT_EQ(toast.texts, (QStringList{"查询太频繁", "未知错误", "未知错误"}));
  EXPECT_EQ(deals->rowCount(), 2);
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(HistoryListLogicTest, PushDismissesTheIndicatorAndReloadsWithTheLastQuery) {
  auto* summary = startList<OrderHzRecordLogic>();
  auto* records = startList<OrderRecordHistoryLogic>();
  summary->query(QStringLiteral("腾讯"), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
  // Forgets the first loads and the explicit query, so the counts below cover the pushes alone.
  // The explicit query is never answered, which leaves its indicator up for the push to dismiss.
  queries.clear();
  overlay.calls.clear();

  SocketPushes::announce(SocketPushes::Push::kPositionRefresh);
  drainEvents();
  // Both lists are alive, yet only the summary reacts to a position push. The order push below
  // adds one query from the records and none from the summary.
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries[0].kind, "summary");
  EXPECT_EQ(queries[0].body, R"({"startTime":"2026-02-01","endTime":"2026-02-28","codeOrname":"腾讯"})");
  EXPECT_FALSE(queries[0].loading);
  EXPECT_EQ(overlay.calls, QStringList{"dismiss"});

  SocketPushes::announce(SocketPushes::Push::kOrderRefresh);
  drainEvents();
  ASSERT_EQ(queries.size(), 2);
  EXPECT_EQ(queries[1].kind, "records");
  (void)records;
}

TEST_F(HistoryListLogicTest, ClosedListsDropLateReplies) {
  auto* deals = startList<OrderDealHistoryLogic>();
  // The copy keeps the callbacks callable after the controller is gone. An empty reply is used
  // because this first load would toast if the list still handled it, so silence proves that the
  // reply was dropped.
  Query pending = queries.takeFirst();
  ControllerRegistry::clear();
  pending.answer(replyOf(QJsonArray()));  // must not touch the deleted controller
  EXPECT_TRUE(toast.texts.isEmpty());
  (void)deals;
}

TEST_F(HistoryListLogicTest, ExportAsksForAFileThenDownloadsAndSaysHowItWent) {
  auto* deals = startList<OrderDealHistoryLogic>();
  // No path stands for a cancelled file dialog. The dialog is still asked, with a file name made
  // from the list's title and the two dates.
  savePath.reset();
  deals->exportList(QStringLiteral("00700"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-10"));
  EXPECT_EQ(saveAsked, QStringList{"导出|成交记录_2026-03-01_2026-03-10.csv"});
  EXPECT_TRUE(downloads.isEmpty());  // cancelled: nothing sent

  savePath = QStringLiteral("/data/deals.csv");
  for (int i = 0; i < 3; ++i)
    deals->exportList(QStringLiteral("00700"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-10"));
  ASSERT_EQ(downloads.size(), 3);
  EXPECT_EQ(downloads[0].path, "/data/deals.csv");
  EXPECT_TRUE(downloads[0].address.contains("FinanceAppAPI/trade/exportQueryTradeHolding?"));
  // Nothing means success, a text is the reason to show, and a failure without a text gets the
  // general message.
  downloads[0].done(std::nullopt);
  downloads[1].done(QStringLiteral("无导出权限"));
  downloads[2].done(QString());
  EXPECT_EQ(toast.texts, (QStringList{"导出成功", "无导出权限", "导出失败"}));
}

TEST_F(HistoryListLogicTest, OperatorColumnFollowsTheUserKind) {
  auto* deals = startList<OrderDealHistoryLogic>();
  EXPECT_FALSE(deals->showsOperator());
  // Changed while the controller is running: the user kind is read at each call and not kept from
  // the start.
  organUserType = -1;
  EXPECT_TRUE(deals->showsOperator());
}
