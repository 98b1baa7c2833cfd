/*
 * Checks the controllers behind the ended contracts without building a page. start() registers one
 * on recording services, which sends its first "ended" query right away; the tests then answer or
 * discard that query and look at the rows, the toasts and the next request body. Bodies are
 * compared as whole strings, so the order of their keys matters as well as the values. The dates
 * rest on the fixture's fixed clock of 5 March 2026.
 */
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_fixture.h"

#include <QSignalSpy>

class OptionHistoryLogicTest : public OptionDetailFixture {
 protected:
  // The pointer is kept under the common base type, so the helpers and tests work for either
  // controller, while the return value keeps the exact type asked for.
  template <class Logic = OptionHistoryLogic>
  Logic* start() {
    auto* logic = ControllerRegistry::put(new Logic(recordingServices()));
    history = logic;
    return logic;
  }
  OptionHistoryState& state() { return *history->state(); }

  EndedContractsLogic* history = nullptr;
};

TEST_F(OptionHistoryLogicTest, OpeningQueriesTheLastSixDaysOfTerminatedOptionsWithNumbers) {
  start();
  QList<Call> sent = take("ended");
  ASSERT_EQ(sent.size(), 1);
  // Six days back from 5 March is 27 February, as February 2026 has 28 days.
  EXPECT_EQ(sent[0].body,
            R"({"status":5,"startDate":"2026-02-27","endDate":"2026-03-05","name":"","codeOrName":"","otype":0})");
  EXPECT_EQ(history->rangeText(), "2026-02-27 - 2026-03-05");

  // An empty price must not make the record unreadable: both rows are expected, and no toast.
  QJsonObject noPrice = contractJson(9501, 5);
  noPrice["lastPrice"] = "";
  sent[0].answer(ok(QJsonArray{noPrice, contractJson(9502, 5)}));
  ASSERT_EQ(state().historyList.size(), 2);
  EXPECT_TRUE(toast.texts.isEmpty());

  // The receipts' twin asks for otype 1.
  ControllerRegistry::clear();
  start<ReceiptHistoryLogic>();
  sent = take("ended");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].body.endsWith(R"("otype":1})"));
}

TEST_F(OptionHistoryLogicTest, EmptyAbsentAndRefusedRepliesAreToldAndKeepOrClearTheRows) {
  start();
  take("ended")[0].answer(ok(QJsonArray{contractJson(9501, 5)}));
  history->queryHistoryOptionList();
  // The text sits under "message" instead of "msg" and still has to reach the toast. The row
  // loaded before stays.
  take("ended")[0].answer(QJsonObject{{"code", "1"}, {"message", "查询失败"}});
  EXPECT_EQ(toast.texts, QStringList{"查询失败"});
  EXPECT_EQ(state().historyList.size(), 1);

  // An unreadable reply takes the failure path; the rows stay.
  history->queryHistoryOptionList();
  // The code is "0", so this is no refusal; it is the number in contractNo, where the other
  // records have a text, that makes the row unreadable.
  take("ended")[0].answer(ok(QJsonArray{QJsonObject{{"contractNo", 7}}}));
  EXPECT_EQ(toast.texts.last(), "未知错误");
  EXPECT_EQ(state().historyList.size(), 1);

  history->queryHistoryOptionList();
  // Success without any data key counts as an empty result: unlike the two failures above, it
  // clears the rows.
  take("ended")[0].answer(QJsonObject{{"code", "0"}, {"msg", "success"}});
  EXPECT_EQ(toast.texts.last(), "暂无数据");
  EXPECT_TRUE(state().historyList.isEmpty());
}

TEST_F(OptionHistoryLogicTest, TheRangeTakesThirtyWholeDaysAndRefusesThirtyOne) {
  start();
  // Discards the opening query, so that later calls of take("ended") see only what the test itself
  // causes.
  take("ended");
  // From 1 to 31 January the dates lie 30 days apart, which is the longest span accepted. Ending
  // on 1 February makes it 31, and the refused choice leaves the earlier range in place.
  history->chooseRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
  EXPECT_EQ(history->rangeText(), "2026-01-01 - 2026-01-31");
  EXPECT_TRUE(take("ended").isEmpty());  // no query until "查询"
  history->chooseRange(QDate(2026, 1, 1), QDate(2026, 2, 1));
  EXPECT_EQ(toast.texts, QStringList{"时间跨度不能超过30天"});
  EXPECT_EQ(history->rangeText(), "2026-01-01 - 2026-01-31");
  EXPECT_EQ(history->pickerRange(), std::make_pair(QDate(2026, 1, 1), QDate(2026, 1, 31)));

  state().nameTextController.setText(QStringLiteral("OC95"));
  state().bdController.setText(QStringLiteral("海港"));
  history->queryHistoryOptionList();
  EXPECT_EQ(
      take("ended").at(0).body,
      R"({"status":5,"startDate":"2026-01-01","endDate":"2026-01-31","name":"OC95","codeOrName":"海港","otype":0})");

  // Unlike choosing a range, a reset sends a query by itself, with empty filters and the default
  // dates.
  history->resetCondition();
  EXPECT_TRUE(state().nameTextController.text().isEmpty());
  EXPECT_TRUE(state().bdController.text().isEmpty());
  EXPECT_EQ(take("ended").at(0).body,
            R"({"status":5,"startDate":"2026-02-27","endDate":"2026-03-05","name":"","codeOrName":"","otype":0})");

  // Without dates the picker opens on the last seven days.
  state().startDate = QDate();
  state().endDate = QDate();
  // Seven days back from 5 March is the 26th, one day earlier than the default range of the
  // queries, which starts on the 27th.
  EXPECT_EQ(history->pickerRange(), std::make_pair(QDate(2026, 2, 26), QDate(2026, 3, 5)));
  EXPECT_EQ(history->rangeText(), "请选择日期");
}

TEST_F(OptionHistoryLogicTest, ADetailArrivesWithItsStatusAndARefusalOpensNothing) {
  start();
  take("ended");
  QSignalSpy details(history, &EndedContractsLogic::detailArrived);
  history->optionDetail(9501);
  QList<Call> sent = take("detail");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, "9501");
  QJsonObject noStatus = contractJson(9501, 5);
  noStatus.remove("status");
  sent[0].answer(ok(noStatus));
  ASSERT_EQ(details.count(), 1);
  // The signal's second argument is the status, and a reply without one has to arrive as 2.
  EXPECT_EQ(details[0][1].toLongLong(), 2);

  history->optionDetail(9502);
  take("detail")[0].answer(QJsonObject{{"code", "1"}, {"msg", "合约不存在"}});
  // The count stays at the one signal from before. The refusal is silent as well, with no toast
  // for its message.
  EXPECT_EQ(details.count(), 1);
  EXPECT_TRUE(toast.texts.isEmpty());
}
