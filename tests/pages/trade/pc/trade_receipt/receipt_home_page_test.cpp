/*
 * Drives the receipts home page with real mouse clicks while its services only record what is
 * asked, so a test reads the request, answers it by hand and then checks the page. Requests for
 * positions and details are taken from the option fixture by name; history requests arrive in a
 * lambda that keeps the body and a way to answer it. Both logics go into the controller registry
 * before the page is built, because the page is given nothing but its parent window. After an
 * answer or a click the tests drain the event loop before reading the models.
 */
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_page.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_options/option_trade/contract_samples.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"
#include "pages/trade/pc/trade_receipt/receipt_history/receipt_history_page.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_trade/receipt_trade_page.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/socket_push.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QStackedWidget>
#include <QTest>

using ContractSamples::contract;
using ContractSamples::listReply;
using ContractSamples::with;

// The receipts home over recording services: the positions' queries are
// "contracts" calls of the option fixture, the history's are kept here.
class ReceiptHomePageTest : public OptionFixture {
 protected:
  // The base set-up comes first and the page last. The tests steer the page through the two logics
  // registered here, so they have to be in place before the page is constructed.
  void SetUp() override {
    OptionFixture::SetUp();
    window = makeTestWindow(1280, 520);
    positions = ControllerRegistry::put(new ReceiptTradeLogic(recordingServices()));
    OptionDetailServices ended;
    ended.getOptionTerminateList = [this](QObject*, const OrderedJsonMap& body,
                                          OptionDetailServices::Ok<RespOptionsPositionList> ok,
                                          OptionDetailServices::Failure fail) {
      // Keeps the body and hands nothing back, so the history stays unanswered until a test calls
      // historyAnswer.
      historyQueries << body.toJson();
      historyAnswer = parsed<RespOptionsPositionList>(ok, fail);
    };
    history = ControllerRegistry::put(new ReceiptHistoryLogic(ended));
    home = new ReceiptHomePage(window.get());
    home->setGeometry(0, 0, 1280, 520);
    home->show();
    drainEvents();
  }
  // Closes open dialogs and drains events while the window still exists. The page has the window
  // as its parent and goes with it, so the pointer is cleared rather than deleted.
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    home = nullptr;
    window.reset();
    OptionFixture::TearDown();
  }
  // The casts are unchecked: positions must stay at index 0 of the stack and the history at index
  // 1.
  ReceiptTradePage* positionsPage() const { return static_cast<ReceiptTradePage*>(home->pages()->widget(0)); }
  ReceiptHistoryPage* historyPage() const { return static_cast<ReceiptHistoryPage*>(home->pages()->widget(1)); }
  QString cell(int row, int column) const { return positionsPage()->model()->index(row, column).data().toString(); }
  // Clicks the middle of the painted segment, so the strip's own hit testing is exercised. The
  // index is not checked and must name an existing tab.
  void tapTab(int index) {
    QTest::mouseClick(home->tabs()->strip(), Qt::LeftButton, {},
                      home->tabs()->segmentRects()[index].center().toPoint());
    drainEvents();
  }
  // Starts from the sample contract and overrides the status, structure and profit rate. The
  // default code is shared, so receipts made without a third argument react to the same quote.
  static QJsonObject receipt(qint64 id, qint64 status, const QString& innerCode = QStringLiteral("00700_XHKG")) {
    return with(with(with(contract(id, innerCode), "status", status), "structStr", "20%"), "proftRate", "8.00%");
  }
  // Leaves a picture in the temporary directory for looking at; no check depends on it.
  void save(const QString& name) { home->grab().save(QDir::temp().filePath("receipts-" + name + ".png")); }

  std::unique_ptr<QWidget> window;
  ReceiptTradeLogic* positions = nullptr;
  ReceiptHistoryLogic* history = nullptr;
  ReceiptHomePage* home = nullptr;
  QList<QByteArray> historyQueries;
  // Answers the latest history query only, as each new query replaces it. It is empty until the
  // first query, and calling it then would throw.
  std::function<void(const QJsonObject&)> historyAnswer;
};

TEST_F(ReceiptHomePageTest, PositionsAreReceiptsWithMarginTitleAndNoExercise) {
  // Taking calls also removes them from the record; later checks that nothing more was sent rely
  // on this.
  QList<Call> sent = take("contracts");
  ASSERT_EQ(sent.size(), 1);
  // The body is compared as text, so key order matters, and unset filters must be sent as empty
  // strings rather than left out.
  EXPECT_EQ(sent[0].body, R"({"codeOrName":"","contractno":"","status":"","otype":1})");
  sent[0].answer(listReply({receipt(9201, 2), receipt(9202, 1), receipt(9203, 6), receipt(9204, 7, "00005_XHKG")}));
  drainEvents();
  EXPECT_EQ(home->tabs()->options().titles, (QStringList{"持仓", "历史"}));
  EXPECT_EQ(home->tabs()->height(), 30);
  OptionContractModel* model = positionsPage()->model();
  EXPECT_EQ(model->headerData(OptionContractColumns::kStructure, Qt::Horizontal, Qt::DisplayRole), "保证金");
  EXPECT_EQ(model->columnCount(), 17);
  // Of the rows checked, status 2 shows its profit while statuses 1 and 6 show dashes, although
  // the records otherwise differ only in their ids.
  EXPECT_EQ(cell(0, OptionContractColumns::kProfit), "-1,234.50");
  EXPECT_EQ(cell(1, OptionContractColumns::kProfit), "--");
  EXPECT_EQ(cell(2, OptionContractColumns::kProfit), "--");
  // Exercisable records offer no "行权" here.
  EXPECT_FALSE(OptionContractColumns::offersExercise(*model->contractAt(0), model->options()));
  save("positions");

  // A quote for a code two rows share prices both.
  auto info = std::make_shared<YsHqInfo>();
  // Rows 0 to 2 carry this code and row 3 another, so row 3 staying at 9.50 shows that quotes are
  // matched by code.
  info->contractNo1 = QStringLiteral("00700_XHKG");
  info->qLastPrice = 11.25;
  SocketPushes::announceQuote(info);
  drainEvents();
  // The new price may take more than one drain to reach the model, hence the wait. The rows after
  // it are read without waiting.
  ASSERT_TRUE(waitUntil([&] { return cell(2, OptionContractColumns::kPrice) == "11.25 HKD"; }));
  EXPECT_EQ(cell(0, OptionContractColumns::kPrice), "11.25 HKD");
  EXPECT_EQ(cell(3, OptionContractColumns::kPrice), "9.50 HKD");
}

TEST_F(ReceiptHomePageTest, StatusQueryAndResetCarryReceiptFilters) {
  take("contracts")[0].answer(listReply({receipt(9201, 2)}));
  // The argument is a position in the status choices, not the value sent: 3 goes out as status 7
  // below.
  positions->selectStatusType(3);  // 待审核-行权
  positions->state()->contractNoController.setText(QStringLiteral("OC92"));
  // Changing filters sends nothing by itself; the query button does.
  EXPECT_TRUE(take("contracts").isEmpty());
  QTest::mouseClick(positionsPage()->queryButton(), Qt::LeftButton);
  EXPECT_EQ(take("contracts").at(0).body, R"({"codeOrName":"","contractno":"OC92","status":"7","otype":1})");
  // Reset clears the filters and also queries at once, with no further click on the query button.
  QTest::mouseClick(positionsPage()->resetButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(take("contracts").at(0).body, R"({"codeOrName":"","contractno":"","status":"","otype":1})");
  EXPECT_TRUE(positionsPage()->contractNoField()->field()->text().isEmpty());
}

TEST_F(ReceiptHomePageTest, TabsSwitchAtOnceAndKeepTheirPages) {
  take("contracts")[0].answer(listReply({receipt(9201, 2)}));
  drainEvents();
  // Remembered so that the return to this tab can be shown to bring back the same widget, not an
  // equal new one.
  QWidget* first = home->pages()->widget(0);
  tapTab(1);
  EXPECT_EQ(home->logic()->state()->topIndex, 1);
  EXPECT_EQ(home->pages()->currentIndex(), 1);
  ASSERT_EQ(historyQueries.size(), 1);
  EXPECT_TRUE(historyQueries[0].endsWith(R"("otype":1})"));
  historyAnswer(listReply({with(receipt(9250, 5), "lastPrice", "")}));
  drainEvents();
  EXPECT_EQ(historyPage()->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole), "保证金");
  EXPECT_EQ(historyPage()->model()->index(0, 8).data(), "--");
  save("history");

  tapTab(0);
  EXPECT_EQ(home->pages()->currentWidget(), first);
  EXPECT_EQ(positionsPage()->model()->rowCount(), 1);  // kept, not reloaded
  EXPECT_TRUE(take("contracts").isEmpty());
  EXPECT_EQ(historyQueries.size(), 1);
}

TEST_F(ReceiptHomePageTest, DetailOpensTheReceiptDialog) {
  take("contracts")[0].answer(listReply({receipt(9203, 6)}));
  // Tall enough for the dialog (a shorter window scrolls it).
  window->resize(1280, 720);
  drainEvents();
  // Only asks for the detail. The dialog is looked for after the answer has been delivered and the
  // events drained.
  positions->optionDetail(9203);
  QList<Call> sent = take("detail");
  ASSERT_EQ(sent.size(), 1);
  sent[0].answer(QJsonObject{{"code", "0"}, {"msg", "success"}, {"data", receipt(9203, 6)}});
  drainEvents();
  // value(0) gives null when no dialog is open, so the assertion below fails in an orderly way
  // instead of reading past the list.
  auto* dialog = dynamic_cast<ReceiptPopDetailPage*>(Dialog::openDialogs().value(0));
  ASSERT_NE(dialog, nullptr);
  // The full 630 pixels fit in the 720 set above but would not in the 520 the window starts with.
  EXPECT_EQ(dialog->panel()->height(), 630);
  EXPECT_EQ(dialog->sheet()->valueOf("收益比例"), "8.00%");
  // The search covers nested children too, so no such button may sit anywhere in the dialog.
  EXPECT_TRUE(dialog->findChildren<RuvoButtonPage*>().isEmpty());
}
