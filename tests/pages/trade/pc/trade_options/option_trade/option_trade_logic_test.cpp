/*
 * Drives OptionTradeLogic without a page: a test takes the queries it recorded, answers them by
 * hand, pushes quotes, and checks the state, the signals and the toasts that follow. start() has
 * to run first, because it creates the logic and sets off the first list query, which each test
 * then takes, answers or leaves pending. The last test needs no logic and checks how a contract
 * record turns into cell texts and when it offers exercise.
 */
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"

#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_trade/contract_samples.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/socket_push.h"
#include "utils/eventbus/event_bus.h"

#include <QSignalSpy>

using namespace ContractSamples;

class OptionTradeLogicTest : public OptionFixture {
 protected:
  // Creating the logic already sends one list query, so a test that wants to see or answer a later
  // one alone has to deal with this one first.
  OptionTradeLogic* start() {
    logic = ControllerRegistry::put(new OptionTradeLogic(recordingServices()));
    return logic;
  }
  // Answers the one pending list query.
  void answerList(const QJsonArray& rows) {
    // take() also removes the calls it returns, so a later take() sees just the newer ones. The
    // ASSERT leaves this helper but not the test that called it.
    QList<Call> queries = take("contracts");
    ASSERT_EQ(queries.size(), 1);
    queries[0].answer(listReply(rows));
  }
  // With no query or with several, the word "none" comes back, so the comparison in the test fails
  // with a readable value and no index runs out of range.
  QByteArray onlyBody() {
    QList<Call> queries = take("contracts");
    return queries.size() == 1 ? queries[0].body : QByteArray("none");
  }
  // The batch closes when the function returns, so the rows are already priced on the caller's
  // next line and no event draining is needed.
  static void quote(const QString& code, double price) {
    auto info = std::make_shared<YsHqInfo>();
    info->contractNo1 = code;
    info->qLastPrice = price;
    EventBus::Batch batch;  // delivered when it closes, as inside the quote socket's read
    SocketPushes::announceQuote(info);
  }

  // Null until start() has run.
  OptionTradeLogic* logic = nullptr;
};

// The filters go into the body only when a query runs: a status choice alone
// sends nothing; "重置" clears texts and status and queries.
TEST_F(OptionTradeLogicTest, TheQueryCarriesTheFiltersAsTheyStand) {
  start();
  EXPECT_EQ(onlyBody(), R"({"codeOrName":"","contractno":"","status":"","otype":0})");
  // The body carries a status code, not the position in the chooser: position 1 goes out as "6"
  // below, and position 0 as an empty string.
  logic->selectStatusType(1);  // 待上传
  EXPECT_TRUE(take("contracts").isEmpty());
  logic->state()->contractNoController.setText("OC91");
  logic->state()->codeOrNameController.setText("00700");
  logic->getOptionList();
  EXPECT_EQ(onlyBody(), R"({"codeOrName":"00700","contractno":"OC91","status":"6","otype":0})");
  logic->resetCondition();
  EXPECT_EQ(onlyBody(), R"({"codeOrName":"","contractno":"","status":"","otype":0})");
  EXPECT_EQ(logic->state()->statusIndex, 0);
}

TEST_F(OptionTradeLogicTest, ARepliedListReplacesTheRowsAndAFailureKeepsThem) {
  start();
  QSignalSpy replaced(logic, &OptionTradeLogic::rowsReplaced);
  answerList({contract(1), contract(2)});
  EXPECT_EQ(logic->state()->positionList.size(), 2);
  EXPECT_EQ(replaced.size(), 1);

  // A refused reply and an unreadable one: a toast, the rows stay.
  logic->getOptionList();
  take("contracts")[0].answer(QJsonObject{{"code", "1"}, {"msg", "查询失败"}});
  logic->getOptionList();
  // The price is a string here where contract() has a number, which makes the record unreadable.
  // The reply has code "0", so this covers a failure in reading the rows and not a refusal by the
  // service.
  take("contracts")[0].answer(listReply({with(contract(3), "price", "9.50")}));
  EXPECT_EQ(logic->state()->positionList.size(), 2);
  EXPECT_EQ(replaced.size(), 1);
  EXPECT_TRUE(toast.texts.contains("查询失败"));

  // An empty list is a valid answer, unlike the two failures above: it clears the two rows and
  // tells the user that there is no data.
  logic->getOptionList();
  answerList({});
  EXPECT_TRUE(logic->state()->positionList.isEmpty());
  EXPECT_EQ(toast.texts.last(), "暂无数据");
}

// Every row of the quoted code takes the price, by exact code; a row keeps
// its live price until the next query replaces the list.
TEST_F(OptionTradeLogicTest, AQuotePricesEveryRowOfItsCodeAndNoOther) {
  start();
  answerList({contract(1), contract(2, "00005_XHKG"), contract(3)});
  QSignalSpy priced(logic, &OptionTradeLogic::rowPriced);
  quote("00700_XHKG", 12.34);
  ASSERT_EQ(priced.size(), 2);
  // The first signal argument is the row. Sorting keeps the test independent of the order in which
  // rows of one code are signalled.
  QList<int> rows{priced[0][0].toInt(), priced[1][0].toInt()};
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (QList<int>{0, 2}));
  EXPECT_EQ(logic->state()->positionList[0].price, 12.34);
  EXPECT_EQ(logic->state()->positionList[2].price, 12.34);
  EXPECT_EQ(logic->state()->positionList[1].price, 9.5);

  quote("00700", 1);  // not the exact routing key
  quote("00700_xhkg", 1);
  EXPECT_EQ(priced.size(), 2);

  // The new record brings back its own price of 9.5, so the live 12.34 does not outlast the
  // replaced list.
  logic->getOptionList();
  answerList({contract(1)});
  EXPECT_EQ(logic->state()->positionList[0].price, 9.5);
  // The index follows the new rows: the old third row is gone.
  quote("00700_XHKG", 13);
  // Two signals came before and one row holds the code now, so the count is 3. An index still
  // holding old row 2 would signal once more.
  EXPECT_EQ(priced.size(), 3);
}

TEST_F(OptionTradeLogicTest, DetailOpensOnTheFreshRecordWithItsStatusOrTwo) {
  start();
  QSignalSpy ready(logic, &OptionTradeLogic::detailReady);
  logic->optionDetail(9101);
  QList<Call> asks = take("detail");
  ASSERT_EQ(asks.size(), 1);
  EXPECT_EQ(asks[0].body, "9101");
  // Without a status in the fresh record, the signal's second argument falls back to 2; the next
  // answer shows that a given status, 7, passes through unchanged.
  asks[0].answer(ok(with(contract(9101), "status", QJsonValue::Undefined)));
  ASSERT_EQ(ready.size(), 1);
  EXPECT_EQ(ready[0][1].toLongLong(), 2);

  logic->optionDetail(9106);
  take("detail")[0].answer(ok(with(contract(9106), "status", 7)));
  EXPECT_EQ(ready.last()[1].toLongLong(), 7);
  logic->optionDetail(9107);
  take("detail")[0].answer(QJsonObject{{"code", "900101"}, {"msg", "合约不存在"}});
  // The refused answer adds no signal, so the count stays at the two earlier openings.
  EXPECT_EQ(ready.size(), 2);
}

TEST_F(OptionTradeLogicTest, ExerciseWaitsForTheFrozenCheckAndCarriesTheLivePrice) {
  start();
  answerList({contract(1)});
  quote("00700_XHKG", 11.5);
  QSignalSpy asked(logic, &OptionTradeLogic::exerciseRequested);
  frozen = true;
  // A frozen user gets the toast and no exerciseRequested signal, so no dialog would open from it.
  logic->exciseOrder(logic->state()->positionList[0]);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(toast.texts.last(), "当前状态不能操作此功能！");
  frozen = false;
  logic->exciseOrder(logic->state()->positionList[0]);
  ASSERT_EQ(asked.size(), 1);
  // The record handed on holds the quoted 11.5 and not the 9.5 of the reply, because the quote was
  // written into positionList.
  EXPECT_EQ(asked[0][0].value<OptionsPositionInfo>().price, 11.5);
}

// What the table's cells show, row by row.
TEST(OptionContractColumnsTest, CellsFormatAmountsPricesAndProfit) {
  using namespace OptionContractColumns;
  struct Case {
    QJsonObject contract;
    int column;
    const char* shown;
  };
  // A missing amount or price counts as zero, but a missing or empty canNominalPrincipal shows
  // "--". Open prices have four decimals and live prices two, so 1234.567 becomes "1,234.57".
  // Profit is hidden for statuses 1 and 6 and shown for 2 and 7.
  const Case cases[] = {
      {contract(1), kPrincipal, "1,000,000 HKD"},
      {with(contract(1), "principal", QJsonValue::Undefined), kPrincipal, "0 HKD"},
      {contract(1), kCanNominal, "1,250,000 HKD"},
      {with(contract(1), "canNominalPrincipal", ""), kCanNominal, "--"},
      {with(contract(1), "canNominalPrincipal", QJsonValue::Undefined), kCanNominal, "--"},
      {contract(1), kOpenPrice, "10.0000 HKD"},
      {with(contract(1), "openPrice", QJsonValue::Undefined), kOpenPrice, "0.0000 HKD"},
      {with(contract(1), "price", QJsonValue::Undefined), kPrice, "0.00 HKD"},
      {with(contract(1), "price", 1234.567), kPrice, "1,234.57 HKD"},
      {contract(1), kProfit, "-1,234.50"},
      {with(contract(1), "status", 6), kProfit, "--"},
      {with(contract(1), "status", 1), kProfit, "--"},
      {with(contract(1), "ykmoney", QJsonValue::Undefined), kProfit, "0.00"},
      {with(contract(1), "status", 7), kProfit, "-1,234.50"},
      {with(contract(1), "commodity", QJsonValue::Undefined), kCommodity, ""},
      {contract(1), kStatus, "生效中"},
  };
  for (const Case& c : cases) {
    const auto record = OptionsPositionInfo::fromJson(c.contract);
    // Stops before the record is dereferenced if the sample could not be read.
    ASSERT_TRUE(record);
    EXPECT_EQ(cellText(*record, c.column), QString::fromUtf8(c.shown)) << c.column << " " << c.shown;
  }
  const auto open = OptionsPositionInfo::fromJson(contract(1));
  const auto closed = OptionsPositionInfo::fromJson(with(contract(1), "isCanNominal", 0));
  // A missing isCanNominal counts as not exercisable, the same as 0.
  const auto unset = OptionsPositionInfo::fromJson(with(contract(1), "isCanNominal", QJsonValue::Undefined));
  EXPECT_TRUE(offersExercise(*open, Options{}));
  EXPECT_FALSE(offersExercise(*closed, Options{}));
  EXPECT_FALSE(offersExercise(*unset, Options{}));
  // With false as the second option the link is withheld even from an exercisable contract; the
  // first option replaces the title of the structure column.
  EXPECT_FALSE(offersExercise(*open, Options{QStringLiteral("保证金"), false}));
  EXPECT_EQ(titleKey(kStructure, Options{QStringLiteral("保证金"), false}), "保证金");
}
