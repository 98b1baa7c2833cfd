/*
 * Drives the order list controller against recorded service calls and checks the requests it
 * sends, the state it keeps and the toasts it raises; two plain suites at the end check the cell
 * texts and which orders can be revoked. Setting the controller up already sends a list query. The
 * tests take pending calls by name, answer them, then read the state or a signal. Taking empties
 * the queue for that name, so an empty take means nothing was sent since the last one.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/option_order/option_order_fixture.h"
#include "support/scoped_customer_config.h"

#include <QSignalSpy>

class OptionOrderListLogicTest : public OptionOrderFixture {
 protected:
  void SetUp() override {
    OptionOrderFixture::SetUp();
    logic = ControllerRegistry::put(new OptionOrderListLogic(orderServices()));
  }
  // Answers the one pending list query with `rows` of `count`.
  void answer(const QJsonArray& rows, qint64 count) {
    QList<Call> pending = take("list");
    // A failed ASSERT returns from this helper only: the test is marked failed, but its caller
    // runs on.
    ASSERT_EQ(pending.size(), 1);
    pending[0].answer(page(rows, count));
  }

  OptionOrderListLogic* logic = nullptr;
};

TEST_F(OptionOrderListLogicTest, TheFirstQueryAsksForTodaysOrdersOfEveryKindOnPageOne) {
  const QList<Call> first = take("list");
  ASSERT_EQ(first.size(), 1);
  EXPECT_TRUE(first[0].loading);
  // The body is compared as text, so key order and value kinds count too: status and orderType go
  // out as strings, pageNum, pageSize and otype as numbers.
  EXPECT_EQ(first[0].body,
            R"({"orderNo":"","codeOrName":"","startTime":"2026-03-05","endTime":"2026-03-05","status":"0",)"
            R"("orderType":"0","pageNum":1,"pageSize":30,"otype":0})");
}

TEST_F(OptionOrderListLogicTest, PagesAreTheCountOverThirtyRoundedUp) {
  const struct {
    qint64 count;
    qint64 pages;
  } cases[] = {{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
  for (const auto& c : cases) {
    logic->getList();
    // In the first round the query from SetUp is still queued ahead of the new one, hence last().
    // The reply's count, not its rows, sets pageCount: a single row with count 61 gives 3 pages.
    take("list").last().answer(page(rows(c.count ? 1 : 0), c.count));
    EXPECT_EQ(logic->state()->pageCount, c.pages) << c.count;
    EXPECT_EQ(logic->state()->totalCount, c.count);
  }
}

TEST_F(OptionOrderListLogicTest, ChoicesWaitForTheNextQueryOfAnyKindAPageChoiceIncluded) {
  answer(rows(30), 31);
  logic->state()->codeOrNameController.setText("00700");
  logic->selectStatusType(3);
  logic->selectOrderType(2);
  logic->updateTime(QDate(2026, 1, 4), QDate(2026, 3, 5));  // 60 days are sent as chosen
  EXPECT_TRUE(take("list").isEmpty());

  logic->choosePage(2);
  // value(0) yields an empty Call when nothing was sent, so a missing query fails the checks below
  // instead of indexing out of range.
  QJsonObject sent = body(take("list").value(0));
  EXPECT_EQ(sent["pageNum"].toInt(), 2);
  EXPECT_EQ(sent["codeOrName"].toString(), "00700");
  EXPECT_EQ(sent["status"].toString(), "3");
  EXPECT_EQ(sent["orderType"].toString(), "2");
  EXPECT_EQ(sent["startTime"].toString(), "2026-01-04");
  EXPECT_EQ(sent["endTime"].toString(), "2026-03-05");

  logic->lookUp();
  sent = body(take("list").value(0));
  EXPECT_EQ(sent["pageNum"].toInt(), 1);
  // No reply has been given to this lookup yet: sending it is enough to drop pageCount from 2 to
  // 0.
  EXPECT_EQ(logic->state()->pageCount, 0);
}

TEST_F(OptionOrderListLogicTest, ResetClearsTheFiltersToTodayOnPageOne) {
  answer(rows(30), 90);
  logic->state()->orderNoController.setText("OP1");
  logic->state()->codeOrNameController.setText("海港");
  logic->selectStatusType(7);
  logic->selectOrderType(1);
  logic->updateTime(QDate(2026, 2, 1), QDate(2026, 2, 9));
  logic->choosePage(3);
  // Discards the query choosePage sent, so that value(0) below is the one from the reset.
  take("list");
  logic->resetCondition();
  EXPECT_EQ(take("list").value(0).body,
            R"({"orderNo":"","codeOrName":"","startTime":"2026-03-05","endTime":"2026-03-05","status":"0",)"
            R"("orderType":"0","pageNum":1,"pageSize":30,"otype":0})");
  EXPECT_EQ(logic->state()->orderNoController.text(), "");
}

TEST_F(OptionOrderListLogicTest, AFailedOrUnreadablePageKeepsTheRowsAndSaysWhy) {
  answer(rows(3), 3);
  logic->choosePage(2);
  take("list")[0].answer(QJsonObject{{"code", "1"}, {"msg", "查询失败"}});
  logic->getList();
  QJsonArray bad = rows(1);
  QJsonObject broken = bad[0].toObject();
  // A text where a number is read makes the whole page unreadable, not just this row: the three
  // old rows and their count stay, and the general toast appears instead of a server message.
  broken["canUpdate"] = "1";
  bad[0] = broken;
  take("list")[0].answer(page(bad, 1));
  EXPECT_EQ(logic->state()->underlyingOrderList.size(), 3);
  EXPECT_EQ(logic->state()->totalCount, 3);
  EXPECT_EQ(toast.texts, (QStringList{"查询失败", "未知错误"}));
  logic->getList();
  take("list")[0].answer(page({}, 0));
  EXPECT_EQ(toast.texts.last(), "暂无数据");
}

TEST_F(OptionOrderListLogicTest, RevokeAsksUnlessFrozenThenReloadsTheSamePageWithoutTheOverlay) {
  answer(rows(30), 40);
  logic->choosePage(2);
  answer(rows(10, 5031), 40);
  QSignalSpy asked(logic, &OptionOrderListLogic::revokeConfirmRequested);
  frozen = true;
  // revokeOrder sends nothing itself. It stops at a toast while frozen and otherwise emits the id
  // for a confirmation; the request goes out from confirmRevoke.
  logic->revokeOrder(5031);
  EXPECT_EQ(asked.count(), 0);
  EXPECT_EQ(toast.texts.last(), "当前状态不能操作此功能！");

  frozen = false;
  logic->revokeOrder(5031);
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked[0][0].toLongLong(), 5031);
  logic->confirmRevoke(5031);
  const QList<Call> revoke = take("revoke");
  ASSERT_EQ(revoke.size(), 1);
  EXPECT_EQ(revoke[0].body, R"({"id":5031})");
  revoke[0].answer(ok());
  EXPECT_EQ(toast.texts.last(), "撤销申请已提交!");
  const QList<Call> reload = take("list");
  ASSERT_EQ(reload.size(), 1);
  EXPECT_FALSE(reload[0].loading);
  EXPECT_EQ(body(reload[0])["pageNum"].toInt(), 2);

  // A refused revoke shows the server's message and, unlike an accepted one, does not reload the
  // list.
  logic->confirmRevoke(5031);
  take("revoke")[0].answer(QJsonObject{{"code", "1"}, {"msg", "订单当前不可撤销"}});
  EXPECT_EQ(toast.texts.last(), "订单当前不可撤销");
  EXPECT_TRUE(take("list").isEmpty());
}

TEST_F(OptionOrderListLogicTest, ADetailOpensOnlyOnAReadableAnswer) {
  answer(rows(2), 2);
  QSignalSpy ready(logic, &OptionOrderListLogic::detailReady);
  logic->orderDetail(logic->state()->underlyingOrderList[0]);
  QList<Call> asked = take("detail");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].body, R"({"id":5001})");
  asked[0].answer(QJsonObject{{"code", "1"}, {"msg", "订单不存在"}});
  EXPECT_EQ(ready.count(), 0);
  logic->orderDetail(logic->state()->underlyingOrderList[0]);
  take("detail")[0].answer(ok(orderJson(5001)));
  ASSERT_EQ(ready.count(), 1);
  EXPECT_EQ(ready[0][0].value<UnderlyingDetail>().orderNo, "OP5001");
}

TEST(OptionOrderColumns, CellsShowTypesAmountsAndEmptyContracts) {
  ScopedCustomerConfig customer;  // the text tables come with it
  Texts::setLocale(QStringLiteral("zh_CN"));
  // Each case sets one field of an order that otherwise has only its currency. Prices are rounded
  // to four decimals before the empty check: 365.12346 shows as 365.1235, while 0.00001 becomes
  // zero and shows as "--". A null orderType reads like type 2.
  const struct {
    QJsonObject change;
    int column;
    const char* shown;
  } cases[] = {
      {{{"orderType", 1}}, 4, "建仓"},
      {{{"orderType", 2}}, 4, "行权"},
      {{{"orderType", QJsonValue::Null}}, 4, "行权"},
      {{{"principal", "2000000"}}, 5, "2,000,000 HKD"},
      {{{"principal", "0"}}, 5, "--"},
      {{{"principal", ""}}, 5, "--"},
      {{{"principal", QJsonValue::Null}}, 5, "--"},
      {{{"principalDeal", "1500000.4"}}, 6, "1,500,000 HKD"},
      {{{"orderPriceDeal", "365.12346"}}, 7, "365.1235 HKD"},
      {{{"orderPriceDeal", "0.00001"}}, 7, "--"},
      {{{"contractNo", ""}}, 9, "--"},
      {{{"contractNo", "OC9101"}}, 9, "OC9101"},
  };
  for (const auto& c : cases) {
    QJsonObject json{{"cny", "HKD"}};
    for (auto it = c.change.begin(); it != c.change.end(); ++it) json.insert(it.key(), it.value());
    const auto order = UnderlyingOrderInfo::fromJson(json);
    ASSERT_TRUE(order);
    EXPECT_EQ(OptionOrderColumns::cellTexts(*order)[c.column], QString::fromUtf8(c.shown)) << c.column;
  }
  Texts::clearLocale();
}

TEST(OptionOrderColumns, OnlyAChangeableOrderOffersRevoke) {
  // Both conditions must hold, orderState 3 and canUpdate 1; a null state or an absent canUpdate
  // counts as not changeable.
  const struct {
    QJsonValue state;
    QJsonValue canUpdate;
    bool changeable;
  } cases[] = {
      {3, 1, true}, {3, 0, false}, {3, QJsonValue::Undefined, false}, {2, 1, false}, {QJsonValue::Null, 1, false}};
  for (const auto& c : cases) {
    QJsonObject json{{"orderState", c.state}};
    // Undefined in the table stands for a key the server left out.
    if (!c.canUpdate.isUndefined()) json.insert("canUpdate", c.canUpdate);
    EXPECT_EQ(UnderlyingOrderInfo::fromJson(json)->changeable(), c.changeable);
  }
}
