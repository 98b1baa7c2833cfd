/*
 * Follows the cancelling of checked orders from the tap to the summary. The tap either ends in a
 * toast or asks a question; confirming it sends one cancel for each checked order that can still
 * be cancelled and marks those rows at once. The replies come in one by one when the test gives
 * them, and the customer is told the outcome after the last. Rows are therefore loaded, checked,
 * cancelled and confirmed in that order before any reply is answered.
 */
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_fixture.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"
#include "utils/translation/texts.h"

class TradeOrderCancelTest : public TradeOrderListFixture {
 protected:
  // Loads `data`, checks the rows `checks` in that order, taps "撤单" and confirms.
  void cancelConfirmed(const QList<EntrustInfo>& data, const QList<int>& checks) {
    orders->getOrderList();
    deliver(data);
    for (int row : checks) orders->onOrderChoose(row);
    orders->cancelOrders();
    // Expects no question left from before, so a test that calls this in a loop has to clear them.
    // A failure here returns from the helper only.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, QStringLiteral("撤单"));
    EXPECT_EQ(questions[0].message, QStringLiteral("您确认将所选委托合约撤销吗?"));
    confirmLast();
  }
};

TEST_F(TradeOrderCancelTest, NothingCheckedOrNothingCancellableAsksNoQuestion) {
  orders->getOrderList();
  // Orders of status 7 and 8 can be checked but not cancelled, which leads to the second toast and
  // not the first.
  deliver({orderOf(1, "7"), orderOf(2, "8")});
  orders->cancelOrders();
  EXPECT_EQ(toast.texts.last(), QStringLiteral("请先选择一个订单"));
  orders->onOrderChoose(0);
  orders->onOrderChoose(1);
  orders->cancelOrders();
  EXPECT_EQ(toast.texts.last(), QStringLiteral("暂无可撤订单"));
  // Both rows are still checked, yet the frozen notice comes instead of the toast about them, so
  // the account is looked at first.
  frozen = true;
  orders->cancelOrders();
  EXPECT_EQ(toast.texts.last(), QStringLiteral("frozen-notice"));
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(sends.isEmpty());
}

TEST_F(TradeOrderCancelTest, OnlyWorkingOrdersAreCancelledInCheckOrderAndMarkedAtOnce) {
  // Checked from the bottom up: 13 goes first, 12 is left out for its status 7, and 11 follows.
  cancelConfirmed({orderOf(11, "2", "00700"), orderOf(12, "7", "00005"), orderOf(13, "6", "00001")}, {2, 1, 0});
  ASSERT_EQ(sends.size(), 2);
  EXPECT_EQ(sends[0].cancel->orderNo, 13);
  EXPECT_EQ(sends[1].cancel->orderNo, 11);
  EXPECT_EQ(sends[0].cancel->userId, 42);
  EXPECT_TRUE(overlay.showing);
  const QList<EntrustRef>& rows = orders->state()->showList;
  // No reply has been given yet: the mark comes from sending, not from the server's answer.
  EXPECT_EQ(rows[0]->status, QStringLiteral("999"));
  EXPECT_EQ(rows[0]->statusStr, QStringLiteral("撤单中"));
  EXPECT_EQ(rows[1]->status, QStringLiteral("7"));
  EXPECT_TRUE(rows[2]->cancelPending());
  orders->onOrderChoose(0);  // a pending row ignores taps
  EXPECT_TRUE(rows[0]->checked);
}

// A row marked as cancelling carries the server's own word, which the list
// shows in the language of the moment it draws: marked in English, it reads
// "撤单中" after a switch to Chinese (it kept "Cancelling").
TEST_F(TradeOrderCancelTest, APendingCancelReadsInTheLanguageChosenAfterTheTap) {
  orders->getOrderList();
  deliver({orderOf(11, "2", "00700")});
  orders->onOrderChoose(0);
  Texts::setLocale(QStringLiteral("en_US"));
  orders->cancelOrders();
  confirmLast();
  const TradeOrderListModel model(orders, logic);
  const QModelIndex status = model.index(0, TradeOrderListModel::kStatus);
  EXPECT_EQ(status.data().toString().toStdString(), "Cancelling");
  Texts::setLocale(QStringLiteral("zh_CN"));
  // The same model and index are read again with nothing reloaded, so the word has to be looked up
  // at each read.
  EXPECT_EQ(status.data().toString().toStdString(), "撤单中");
}

TEST_F(TradeOrderCancelTest, TheSummaryComesOnceEveryCancelIsAnswered) {
  struct Case {
    const char* what;
    QList<int> answerOrder;
    // Replies are indexed by send and not by arrival: with the order {1, 0}, reply 1 is given
    // first. The tip lists refusals as they arrive, so 00005 then stands before 00700.
    QList<TradeReply> replies;  // by send
    QString toast;              // empty: a tip instead
    QString tip;
    // A refusal is a known result and needs no reload; a lost or unreadable reply leaves the
    // order's state open, and the list is loaded once more.
    int reloads;
  };
  const Case cases[] = {
      {"both accepted", {0, 1}, {replyOf(0), replyOf(0)}, "撤单请求成功", "", 0},
      {"the second refused",
       {0, 1},
       {replyOf(0), replyOf(9, QStringLiteral("该委托不可撤单"))},
       "",
       "提示|名00005:该委托不可撤单\n",
       0},
      {"both refused, answered in reverse",
       {1, 0},
       {replyOf(9, QStringLiteral("甲")), replyOf(9, QStringLiteral("乙"))},
       "",
       "提示|名00005:乙\n名00700:甲\n",
       0},
      {"one dropped",
       {0, 1},
       {replyOf(0), failed(TradeReply::Failure::TimedOut)},
       "",
       "提示|名00005:撤单结果未知，请查看委托列表\n",
       1},
      {"one answered with what cannot be read",
       {1, 0},
       {replyOf(0), OrderReplyFrames::undecodable()},
       "",
       "提示|名00005:撤单结果未知，请查看委托列表\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so what the last one recorded has to go before anything is
    // counted.
    sends.clear();
    questions.clear();
    tips.clear();
    toast.texts.clear();
    orderQueries.clear();
    cancelConfirmed({orderOf(1, "2", "00700"), orderOf(2, "3", "00005")}, {0, 1});
    ASSERT_EQ(sends.size(), 2);
    answer(c.answerOrder[0], c.replies[c.answerOrder[0]]);
    // With one of two replies in, the overlay stays up and nothing is said, even when that reply
    // is a refusal.
    EXPECT_TRUE(overlay.showing);
    EXPECT_TRUE(toast.texts.isEmpty());
    EXPECT_TRUE(tips.isEmpty());
    answer(c.answerOrder[1], c.replies[c.answerOrder[1]]);
    EXPECT_FALSE(overlay.showing);
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(toast.texts, QStringList{c.toast});
    }
    if (!c.tip.isEmpty()) {
      EXPECT_EQ(tips, QStringList{c.tip});
      EXPECT_TRUE(toast.texts.isEmpty());
    }
    EXPECT_EQ(orderQueries.size(), qsizetype(1 + c.reloads));  // the load, then the reloads
  }
}

TEST_F(TradeOrderCancelTest, AConfirmationTwiceNeverCancelsAnOrderTwice) {
  cancelConfirmed({orderOf(1, "2")}, {0});
  // Runs the same question's callback again, as a double tap would. The order is already being
  // cancelled, so the count of sends stays at 1.
  questions.last().onConfirm();
  EXPECT_EQ(sends.size(), 1);
}

// A cancel given up names itself, not an order, in either language: the
// customer looks for a cancel that may have gone through, not for a new order.
TEST_F(TradeOrderCancelTest, ACancelOfUnknownOutcomeIsToldAsACancel) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    Texts::setLocale(QString::fromLatin1(locale));
    sends.clear();
    questions.clear();
    tips.clear();
    orders->getOrderList();
    deliver({orderOf(1, "2", "00700")});
    orders->onOrderChoose(0);
    orders->cancelOrders();
    confirmLast();
    ASSERT_EQ(sends.size(), 1);
    answer(0, failed(TradeReply::Failure::Closed));
    ASSERT_EQ(tips.size(), 1);
    // A tip is recorded as title, bar and text; only the text is compared here.
    const QString told = tips.first().section(u'|', 1);
    EXPECT_EQ(told, QStringLiteral("名00700:") + Texts::tr(QStringLiteral("撤单结果未知，请查看委托列表")) + u'\n');
  }
  // The loop ends in English. The literal makes sure a translation exists, which the check in the
  // loop cannot show, as it uses the same lookup on both sides.
  EXPECT_EQ(Texts::tr(QStringLiteral("撤单结果未知，请查看委托列表")).toStdString(),
            "Cancel result unknown, please check your orders");
  // The locale is shared by the whole process, so it is put back for the tests that follow.
  Texts::clearLocale();
}
