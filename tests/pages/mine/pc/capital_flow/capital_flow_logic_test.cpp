/*
 * Tests the controller behind the cash-flow list against prepared replies. Choosing a record type
 * or a date range changes just the head (chosenType, the date text); queryFlow() sends the
 * request, and its reply sets the rows together with listedType, the type they belong to. Much of
 * what is checked is that these two types may differ until a query succeeds. Putting a controller
 * into ControllerRegistry starts its first query, and clear() closes it, so a test that needs
 * several controllers clears the registry between them.
 */
#include "../mine_rest_fixture.h"

#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "widgets/dialog/date_range.h"

#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

class CapitalFlowLogicTest : public MineRestFixture {
 protected:
  static inline const QString kCash = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");
  static inline const QString kTransfer = QStringLiteral("FinanceAppAPI/charge/queryUserTransfer");
  static inline const QString kFee = QStringLiteral("FinanceAppAPI/trade/queryTradeSxf");
  static inline const QString kPnl = QStringLiteral("FinanceAppAPI/trade/queryTradeYk");
  static inline const QString kDividend = QStringLiteral("FinanceAppAPI/charge/queryCashFlowEquity");

  // Each path answers with one row, so queries a test doesn't care about succeed without a toast.
  // A test then changes the reply of the path it is about.
  void SetUp() override {
    MineRestFixture::SetUp();
    for (const QString& path : {kCash, kTransfer, kFee, kPnl, kDividend}) answer(path, rows(1));
  }

  // Amounts count up from 100, so rows differ from one another; rows(0) is the empty reply.
  static QJsonArray rows(int count) {
    QJsonArray out;
    for (int i = 0; i < count; ++i)
      out.append(QJsonObject{{"currency", "HKD"}, {"money", QString::number(100 + i)}, {"statusStr", "成功"}});
    return out;
  }

  // Starts the controller and waits for its first query's reply.
  CapitalFlowLogic* start(qint64 organUserType = 0) {
    // The user type is captured by value and so is fixed for this controller. The spy can be
    // attached after put(), since the reply comes in while waitUntil() runs. It is a new spy at
    // each start, so its count begins at 0 again.
    logic = ControllerRegistry::put(
        new CapitalFlowLogic(new CapitalFlowState(), [organUserType] { return organUserType; }));
    rowsSpy = std::make_unique<QSignalSpy>(logic, &CapitalFlowLogic::rowsChanged);
    EXPECT_TRUE(waitUntil([&] { return rowsSpy->count() == 1; }));
    return logic;
  }

  // Chooses the list's row `index` as a tap on the pop-up does.
  void choose(int index) {
    // The list has to be opened first, since that is when its rows are worked out for the user.
    // The event's text is arbitrary on purpose: the choice goes by index.
    logic->showFlowRecord();
    EventBus::instance().fire(ProfitLossRecord(QStringLiteral("any text"), index));
    drainEvents();
  }

  // Runs "查询" and waits for its reply.
  void query() {
    // Both counts are taken before sending. A refused query changes no rows and ends in a toast,
    // so waiting for rowsChanged alone would run into the time limit.
    const int before = int(rowsSpy->count());
    const int toastsBefore = int(toasts.texts.size());
    logic->queryFlow();
    waitUntil([&] { return rowsSpy->count() > before || toasts.texts.size() > toastsBefore; });
  }

  // Not to be used after ControllerRegistry::clear(), which closes the controller it points to.
  CapitalFlowLogic* logic = nullptr;
  std::unique_ptr<QSignalSpy> rowsSpy;
};

namespace {

TEST_F(CapitalFlowLogicTest, TheFirstQueryListsDepositsOfTheLastSevenDays) {
  start();
  const QDate today = DateRange::today();
  const OrderedJsonMap sent = body(kCash);
  // keys() is compared as a list, so the order of the fields in the body is checked as well as
  // their names.
  EXPECT_EQ(sent.keys(), (QStringList{"startDate", "endDate", "type"}));
  EXPECT_EQ(sent.value("startDate").toString(), DateRange::text(today.addDays(-7)));
  EXPECT_EQ(sent.value("endDate").toString(), DateRange::text(today));
  EXPECT_EQ(sent.value("type").toInteger(), 3);
  EXPECT_EQ(logic->dateText(), DateRange::text(today.addDays(-7)) + u'-' + DateRange::text(today));
  EXPECT_EQ(logic->state()->modelList.size(), 1);
  EXPECT_EQ(logic->state()->listedType, FlowKind::kDeposit);
  EXPECT_EQ(calls(kCash), 1);
}

// What a row means depends on the user. Type 0 has the exchange records at row 9; for types 1 and
// -1 the institution transfers take row 9, and for type 1 the exchange records are seen to move to
// row 10.
TEST_F(CapitalFlowLogicTest, EveryRecordTypeAsksItsOwnPathWithItsOwnBody) {
  struct Case {
    qint64 organUserType;
    int index;
    FlowKind kind;
    QString path;
    QStringList keys;
    // Empty for the requests that carry no type; the list of keys then checks that none was sent.
    std::optional<qint64> type;
  };
  const QStringList range{"startDate", "endDate"};
  const QStringList typed{"startDate", "endDate", "type"};
  const Case cases[] = {
      {0, 0, FlowKind::kDeposit, kCash, typed, 3},
      {0, 1, FlowKind::kWithdrawal, kCash, typed, 4},
      {0, 2, FlowKind::kFee, kFee, range, {}},
      {0, 3, FlowKind::kProfitLoss, kPnl, range, {}},
      {0, 4, FlowKind::kFundTransfer, kTransfer, range, {}},
      {0, 5, FlowKind::kDividend, kDividend, {"dateStart", "dateEnd"}, {}},
      {0, 6, FlowKind::kInterest, kCash, typed, 9},
      {0, 7, FlowKind::kOptionPremium, kCash, typed, 26},
      {0, 8, FlowKind::kOptionIncome, kCash, typed, 25},
      {0, 9, FlowKind::kExchange, kTransfer, typed, 28},
      {1, 9, FlowKind::kInstitutionTransfer, kTransfer, typed, 27},
      {1, 10, FlowKind::kExchange, kTransfer, typed, 28},
      {-1, 9, FlowKind::kInstitutionTransfer, kTransfer, typed, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "organUserType " << c.organUserType << ", row " << c.index);
    start(c.organUserType);
    choose(c.index);
    EXPECT_EQ(logic->state()->chosenType, c.kind);
    // Counted as a difference, because the first query of each controller goes to kCash and the
    // calls of earlier cases are still in the count.
    const int before = calls(c.path);
    query();
    ASSERT_EQ(calls(c.path), before + 1);
    const OrderedJsonMap sent = body(c.path);
    EXPECT_EQ(sent.keys(), c.keys);
    if (c.type) {
      EXPECT_EQ(sent.value("type").toInteger(), *c.type);
    }
    // The first key is the start date under both spellings, "startDate" and the dividend request's
    // "dateStart".
    EXPECT_EQ(sent.value(c.keys.first()).toString(), DateRange::text(logic->state()->startDate));
    EXPECT_EQ(logic->state()->listedType, c.kind);
    ControllerRegistry::clear();
    drainEvents();
  }
}

TEST_F(CapitalFlowLogicTest, TheListIsResolvedAtEachOpening) {
  // The controller keeps the reader until the tear-down: it reads what it holds.
  const auto organ = std::make_shared<qint64>(0);
  logic = ControllerRegistry::put(new CapitalFlowLogic(new CapitalFlowState(), [organ] { return *organ; }));
  logic->showFlowRecord();
  EXPECT_EQ(logic->state()->typeList.size(), 10);
  logic->dismissFlowRecord();
  EXPECT_FALSE(logic->state()->dropDown);
  *organ = -1;  // the user was read meanwhile
  logic->showFlowRecord();
  EXPECT_EQ(logic->state()->typeList.size(), 11);
  // Index 9 is looked up in the list from the latest opening: institution transfer in the list of
  // 11 rows, exchange in the list of 10 below.
  logic->chooseType(9);
  EXPECT_EQ(logic->state()->chosenType, FlowKind::kInstitutionTransfer);
  *organ = 0;
  logic->showFlowRecord();
  logic->chooseType(9);
  EXPECT_EQ(logic->state()->chosenType, FlowKind::kExchange);
}

TEST_F(CapitalFlowLogicTest, ChoosingATypeChangesOnlyTheBox) {
  start();
  // The spies start after the first query, so they count just what the choice causes.
  QSignalSpy head(logic, &CapitalFlowLogic::headChanged);
  QSignalSpy closed(logic, &CapitalFlowLogic::typeListClosed);
  choose(3);
  EXPECT_EQ(logic->state()->chosenType, FlowKind::kProfitLoss);
  EXPECT_EQ(logic->state()->chosenIndex, 3);
  EXPECT_FALSE(logic->state()->dropDown);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_GE(head.count(), 2);  // opened, then chosen
  EXPECT_EQ(logic->state()->listedType, FlowKind::kDeposit);
  EXPECT_EQ(rowsSpy->count(), 1);
  // Nothing was sent: the next query is the second request of all.
  query();
  EXPECT_EQ(core->outcomes().size(), 2);
  EXPECT_EQ(calls(kPnl), 1);
}

// chosenType has moved on to profit and loss by now, but the rows on show are still deposits.
// listedType must stay with them, or they would be laid out as another type.
TEST_F(CapitalFlowLogicTest, AFailureKeepsTheRowsAndTheirType) {
  start();
  refuse(kPnl, QStringLiteral("查询失败"));
  choose(3);
  query();
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("查询失败"));
  EXPECT_EQ(logic->state()->listedType, FlowKind::kDeposit);
  EXPECT_EQ(logic->state()->modelList.size(), 1);
  EXPECT_EQ(rowsSpy->count(), 1);
}

// Unlike a refusal, an empty reply is a valid answer: the deposit row goes and listedType follows
// the query, with a toast to explain the blank list.
TEST_F(CapitalFlowLogicTest, AnEmptyListReplacesTheRowsAndSaysSo) {
  start();
  answer(kFee, QJsonArray());
  choose(2);
  query();
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("暂无数据"));
  EXPECT_TRUE(logic->state()->modelList.isEmpty());
  EXPECT_EQ(logic->state()->listedType, FlowKind::kFee);
}

TEST_F(CapitalFlowLogicTest, APickedRangeOfThirtyDaysIsTakenAndThirtyOneRefused) {
  start();
  // From here on the local name hides the fixture's start(), which is why that is called first.
  // October 1 plus 30 days is October 31 and is accepted; plus 31 is November 1, which is refused
  // and leaves the earlier range in place.
  const QDate start(2023, 10, 1);
  EXPECT_TRUE(logic->updateTime(start, start.addDays(30)));
  EXPECT_EQ(logic->dateText(), QStringLiteral("2023-10-01-2023-10-31"));
  EXPECT_FALSE(logic->updateTime(start, start.addDays(31)));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("时间跨度不能超过30天"));
  EXPECT_EQ(logic->dateText(), QStringLiteral("2023-10-01-2023-10-31"));
  // A range is only used at the next "查询".
  EXPECT_EQ(calls(kCash), 1);
  query();
  EXPECT_EQ(body(kCash).value("startDate").toString(), QStringLiteral("2023-10-01"));
  EXPECT_EQ(body(kCash).value("endDate").toString(), QStringLiteral("2023-10-31"));
}

TEST_F(CapitalFlowLogicTest, AReplyAfterTheControllerClosedTouchesNothing) {
  core->setSwitch(kCash, RestSwitch::held());
  // start() can't be used here: it waits for rowsChanged, and the held reply would not bring one.
  logic = ControllerRegistry::put(new CapitalFlowLogic(new CapitalFlowState(), [] { return qint64(0); }));
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kCash) == 1; }));
  ControllerRegistry::clear();
  EXPECT_EQ(core->release(kCash), 1);
  // The reply has arrived once the loading indicator went.
  ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  drainEvents();
  EXPECT_TRUE(toasts.texts.isEmpty());
}

}  // namespace

// The records of a request of unknown outcome show quietly under the type
// the customer was told to look at, whatever the list showed, over a range
// that takes in today (the first range when the chosen one does not).
TEST_F(CapitalFlowLogicTest, TheRecordsOfAnUnknownOutcomeShowUnderTheirTypeOverARangeWithToday) {
  const QDate today = DateRange::today();
  const struct {
    const char* what;
    QDate start;
    QDate end;
    QDate sentStart;
    QDate sentEnd;
  } cases[] = {
      {"a range with today", today.addDays(-20), today, today.addDays(-20), today},
      {"a range before today", today.addDays(-20), today.addDays(-10), today.addDays(-7), today},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    // Both ranges span at most 20 days, within the limit of 30, so updateTime() takes them and
    // what is sent later depends on whether the range reaches today.
    ASSERT_TRUE(logic->updateTime(c.start, c.end));
    // Set after start(), so the empty reply meets the quiet query and not the first one, whose
    // toast would blur the check below.
    answer(kCash, rows(0));
    toasts.texts.clear();
    QSignalSpy head(logic, &CapitalFlowLogic::headChanged);
    logic->showRecordsQuietly(FlowKind::kWithdrawal);
    // start() left listedType at deposits, so its change to withdrawals marks the arrival of the
    // reply; an empty list shown quietly gives no toast to wait for.
    ASSERT_TRUE(waitUntil([&] { return logic->state()->listedType == FlowKind::kWithdrawal; }));
    const OrderedJsonMap sent = body(kCash);
    EXPECT_EQ(sent.value("type").toInteger(), 4);
    EXPECT_EQ(sent.value("startDate").toString(), DateRange::text(c.sentStart));
    EXPECT_EQ(sent.value("endDate").toString(), DateRange::text(c.sentEnd));
    EXPECT_EQ(logic->dateText(), DateRange::text(c.sentStart) + u'-' + DateRange::text(c.sentEnd));
    EXPECT_EQ(logic->state()->chosenType, FlowKind::kWithdrawal) << "the type box names another type";
    EXPECT_GE(head.count(), 1);
    EXPECT_TRUE(toasts.texts.isEmpty()) << "an empty list told of itself";
    // Puts the one-row reply back for the first query of the next case, then closes this
    // controller before another is put in the registry.
    answer(kCash, rows(1));
    ControllerRegistry::clear();
    drainEvents();
  }
}
