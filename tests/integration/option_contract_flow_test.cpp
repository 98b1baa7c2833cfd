/*
 * Follows contract 9101 from its row in the list through the exercise dialog into the broker's
 * books and back to the reloaded list. The test reads OptionBook and OptionOrderDesk directly,
 * beside what the widgets show. Call counts are taken before the confirm click, so that the later
 * checks can tell the new order and the reload from earlier traffic. Row numbers hold only until
 * the list reloads, so the contract is then looked up by id again.
 */
#include "open_dialog.h"
#include "option_flow_fixture.h"
#include "tab_taps.h"

#include "api_trade/option_book.h"
#include "api_trade/option_order_desk.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "pages/trade/pc/trade_page.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QScrollBar>
#include <QTest>

// The contract list of the real main window after a real sign-in: the
// broker's contracts with prices following the quote socket, "行权" on an
// exercisable contract, the order the broker records, and the list showing
// the contract under exercise review.
class OptionContractFlowTest : public OptionFlowFixture {
 protected:
  // Null when the trade page or the list did not come up, so the caller must check before use.
  OptionTradePage* openContracts() {
    TradePage* trade = openTrade();
    if (!trade) return nullptr;
    return optionList<OptionTradePage>(trade, QStringLiteral("持仓合约"));
  }
  // Returns the index in positionList, which cell() takes as the model row, so the two must keep
  // the same order; -1 when the id is absent. Ids are compared as double, which is exact for whole
  // numbers up to 2^53.
  int rowOf(OptionTradePage* list, qint64 id) {
    const QList<OptionsPositionInfo>& rows = list->logic()->state()->positionList;
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i].id == double(id)) return i;
    return -1;
  }
  QString cell(OptionTradePage* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
  }
};

TEST_F(OptionContractFlowTest, ALiveContractIsExercisedAndShowsUnderReview) {
  OptionTradePage* list = openContracts();
  ASSERT_NE(list, nullptr);
  ContractListLogic* logic = list->logic();
  ASSERT_TRUE(waitUntil([&] { return logic->state()->positionList.size() >= 6; }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  const int first = rowOf(list, 9101);
  const int second = rowOf(list, 9102);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);

  // Both contracts on the quoted underlying take its price from the quote socket.
  quotes->push(QStringLiteral("00700_XHKG"), 401.2);
  ASSERT_TRUE(waitUntil(
      [&] {
        return cell(list, first, OptionContractColumns::kPrice) == QLatin1String("401.20 HKD") &&
               cell(list, second, OptionContractColumns::kPrice) == QLatin1String("401.20 HKD");
      },
      kRoundTripBoundMs))
      << cell(list, first, OptionContractColumns::kPrice).toStdString();

  // "行权" on the first row opens the dialog with the live price.
  QTableView* table = list->table();
  // The actions column must be in view before its rectangle is taken, because the click is sent in
  // viewport coordinates; drainEvents() lets the scrolling settle first.
  table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
  table->scrollTo(list->model()->index(first, OptionContractColumns::kActions));
  drainEvents();
  // exerciseRect() takes these font metrics to place the link, so size and underline have to match
  // the font the row is drawn with. Another size could move the computed click point off the link.
  QFont font = table->font();
  font.setPixelSize(OptionContractColumns::kFontSize);
  font.setUnderline(true);
  const QRect actions = list->table()->cellRect(first, OptionContractColumns::kActions);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    OptionContractColumns::exerciseRect(actions, QFontMetrics(font)).center());
  auto* dialog = shownDialog<ExerciseOrderPage>();
  ASSERT_NE(dialog, nullptr) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(dialog->priceField()->field()->text(), "401.2");

  // The whole exercisable notional at the limit price.
  const int creates = restCalls(QStringLiteral("FinanceAppAPI/option/optionCreateOrder"));
  const int queries = restCalls(QStringLiteral("FinanceAppAPI/trade/getUsersOption"));
  // The typed 1250000 shows as 1,250,000, while the request checked further down must carry the
  // bare digits.
  QTest::keyClicks(dialog->principalField()->field(), QStringLiteral("1250000"));
  EXPECT_EQ(dialog->principalField()->field()->text(), "1,250,000");
  EXPECT_NE(dialog->logic()->state()->incomeText, "--");
  // Copied now because the dialog's logic is gone once the order is accepted; ykMoney in the
  // request must equal this text.
  const QString income = dialog->logic()->state()->incomeText;
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("订单申请已提交!")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(restCalls(QStringLiteral("FinanceAppAPI/option/optionCreateOrder")), creates + 1);
  EXPECT_FALSE(ControllerRegistry::isRegistered<ExerciseOrderLogic>());

  // The broker saw 13 keys, six of them null, and put the contract under review.
  OrderedJsonMap sent;
  // Each match overwrites the one before, so the newest order request is the one examined. Paths
  // in outcomes() start with a slash, unlike those given to restCalls().
  for (const RestCheckOutcome& o : core().outcomes())
    if (o.path == QStringLiteral("/FinanceAppAPI/option/optionCreateOrder")) sent = o.params;
  int nulls = 0;
  for (const char* key : {"principal", "orderTime", "orderType", "priceType", "frozenFee", "inquiryItemUid",
                          "commodityId", "id", "ykMoney", "orderPrice", "optionRate", "principalEn", "cny"}) {
    // contains() tells a key sent as null from one that was not sent.
    ASSERT_TRUE(sent.contains(QString::fromLatin1(key))) << key;
    nulls += sent.value(QString::fromLatin1(key)).isNull() ? 1 : 0;
  }
  EXPECT_EQ(nulls, 5);  // frozenFee, inquiryItemUid, commodityId, optionRate, principalEn
  EXPECT_EQ(sent.value(QStringLiteral("principal")).toString(), "1250000");
  EXPECT_EQ(sent.value(QStringLiteral("ykMoney")).toString(), income);
  const QJsonObject* contract = OptionBook::of(broker()).contract(uid(), 9101);
  ASSERT_TRUE(contract);
  EXPECT_EQ(contract->value("status").toInteger(), 7);
  // The exercise order heads the customer's option orders.
  const QList<QJsonObject>& orders = OptionOrderDesk::of(broker()).orders(uid());
  // front() on an empty list is undefined behaviour, so an empty list has to end the test here.
  ASSERT_FALSE(orders.isEmpty());
  EXPECT_EQ(orders.front().value("orderType").toInteger(), 2);
  EXPECT_EQ(orders.front().value("optionUid").toInteger(), 9101);
  EXPECT_EQ(orders.front().value("principal").toString(), "1250000");

  // The list reloaded and shows the contract under review, without "行权".
  ASSERT_TRUE(waitUntil(
      [&] {
        // Looked up on each poll, since the reload may move the contract or leave it absent for a
        // while; row >= 0 keeps cell() from being asked for row -1. The call count shows that a
        // new query went out, and the status text that its result is on screen.
        const int row = rowOf(list, 9101);
        return restCalls(QStringLiteral("FinanceAppAPI/trade/getUsersOption")) > queries && row >= 0 &&
               cell(list, row, OptionContractColumns::kStatus) == QStringLiteral("待审核-行权");
      },
      kRoundTripBoundMs))
      << restCalls(QStringLiteral("FinanceAppAPI/trade/getUsersOption")) << " after " << queries << " rows "
      << logic->state()->positionList.size() << " status "
      << cell(list, rowOf(list, 9101), OptionContractColumns::kStatus).toStdString();
  // The wait above succeeded with the row present, so rowOf() gives a valid index here.
  EXPECT_FALSE(logic->state()->positionList[rowOf(list, 9101)].canExercise());
}
