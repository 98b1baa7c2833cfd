/*
 * Checks the statement dialog's controller: the dates it asks for, the longest span it accepts,
 * the date it mails, and what remains when a request fails or the controller is gone. Replies are
 * set per path in the fixture, and requests are read back with body and calls. open() completes
 * the first listing, so a test starts with three rows and one list call already counted.
 */
#include "../mine_rest_fixture.h"

#include "pages/mine/pc/account/statement/mine_statement_logic.h"
#include "widgets/dialog/date_range.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

class MineStatementLogicTest : public MineRestFixture {
 protected:
  static inline const QString kList = QStringLiteral("FinanceAppAPI/trade/querysettlement");
  static inline const QString kSend = QStringLiteral("FinanceAppAPI/trade/sendBill");

  // The replies are set after the base SetUp, which has to prepare the fixture they are stored in.
  // The third row's date has text after it, so a controller that parsed or reformatted it would be
  // caught when mailing.
  void SetUp() override {
    MineRestFixture::SetUp();
    answer(kList, QJsonArray{QJsonObject{{"date", "2023-11-14"}, {"name", "a"}},
                             QJsonObject{{"date", "2023-11-13"}, {"name", "b"}},
                             QJsonObject{{"date", "20231110 日结"}, {"name", "c"}}});
    // A null result is enough for sending to count as a success.
    answer(kSend, QJsonValue::Null);
  }

  std::unique_ptr<MineStatementLogic> open() {
    auto logic = std::make_unique<MineStatementLogic>();
    // The spy is attached before onInit so that the first signal cannot be missed. It ends with
    // this method, and tests that need later signals attach their own, counting from 0.
    QSignalSpy listed(logic.get(), &MineStatementLogic::listChanged);
    logic->onInit();
    EXPECT_TRUE(waitUntil([&] { return listed.count() == 1; }));
    return logic;
  }
};

namespace {

// Both ends are included, so going back 29 days covers 30 calendar days.
TEST_F(MineStatementLogicTest, OpeningListsTheLast29Days) {
  auto logic = open();
  const QDate today = DateRange::today();
  const OrderedJsonMap sent = body(kList);
  // The keys are compared as a list, so their order counts as well.
  EXPECT_EQ(sent.keys(), (QStringList{"startDate", "endDate"}));
  EXPECT_EQ(sent.value("startDate").toString(), DateRange::text(today.addDays(-29)));
  EXPECT_EQ(sent.value("endDate").toString(), DateRange::text(today));
  EXPECT_EQ(logic->dateText(), DateRange::text(today.addDays(-29)) + QStringLiteral(" - ") + DateRange::text(today));
  EXPECT_EQ(logic->state()->modelList.size(), 3);
}

TEST_F(MineStatementLogicTest, A29DaySpanIsListedAtOnceAnd30IsRefused) {
  auto logic = open();
  QSignalSpy listed(logic.get(), &MineStatementLogic::listChanged);
  const QDate start(2023, 10, 1);
  // 1 October plus 30 days is 31 October and is refused; plus 29 it is 30 October and is accepted.
  EXPECT_FALSE(logic->updateTime(start, start.addDays(30)));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("时间跨度不能超过30天"));
  // Still the one call made by open(): a refused span sends no request.
  EXPECT_EQ(calls(kList), 1);
  EXPECT_TRUE(logic->updateTime(start, start.addDays(29)));
  ASSERT_TRUE(waitUntil([&] { return listed.count() == 1; }));
  EXPECT_EQ(calls(kList), 2);
  EXPECT_EQ(body(kList).value("startDate").toString(), QStringLiteral("2023-10-01"));
  EXPECT_EQ(body(kList).value("endDate").toString(), QStringLiteral("2023-10-30"));
}

TEST_F(MineStatementLogicTest, SendMailsExactlyTheRowsDate) {
  auto logic = open();
  // The argument is a row index; row 2 is the one whose date has trailing text.
  logic->sendModel(2);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("结单已发送至您的邮箱"));
  const OrderedJsonMap sent = body(kSend);
  EXPECT_EQ(sent.keys(), QStringList{"date"});
  EXPECT_EQ(sent.value("date").toString(), QStringLiteral("20231110 日结"));

  refuse(kSend, QStringLiteral("结单不存在"));
  logic->sendModel(0);
  ASSERT_TRUE(waitUntil([&] { return toasts.texts.size() == 2; }));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("结单不存在"));
}

TEST_F(MineStatementLogicTest, AFailedListKeepsTheRows) {
  auto logic = open();
  refuse(kList, QStringLiteral("日期有误"));
  logic->getStatementList();
  // A failed load is awaited by its notice, since the rows are expected to stay as they were.
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("日期有误"));
  EXPECT_EQ(logic->state()->modelList.size(), 3);
}

TEST_F(MineStatementLogicTest, AReplyAfterTheDialogWentTouchesNothing) {
  // Replies to the mail request are held back until released, while the list is answered as usual,
  // so open() still completes.
  core->setSwitch(kSend, RestSwitch::held());
  auto logic = open();
  logic->sendModel(0);
  // The request must have arrived before the controller is destroyed, or there would be no reply
  // to release.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kSend) == 1; }));
  logic.reset();
  EXPECT_EQ(core->release(kSend), 1);
  // The loading indicator has to close even though the controller that started the request is
  // gone.
  ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  drainEvents();
  // A reply that was still handled would have shown the notice that the statement was sent.
  EXPECT_TRUE(toasts.texts.isEmpty());
}

}  // namespace
