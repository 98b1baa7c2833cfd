/*
 * Walks three paths through the trade page and compares what the widgets hold with what the broker
 * holds. Each test opens the page, waits for the list it needs to load, then opens a detail
 * through that list's logic object by contract id. Replies arrive asynchronously, so the lists are
 * read after a waitUntil, and counters are taken before the click whose effect they measure. The
 * upload is checked on both sides: in the broker's stores and in the state and model behind the
 * widgets.
 */
#include "open_dialog.h"
#include "option_flow_fixture.h"
#include "tab_taps.h"

#include "api_funds/upload_store.h"
#include "api_trade/option_book.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"
#include "pages/trade/pc/trade_options/option_history/ended_contract_columns.h"
#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_options/option_history/option_history_page.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_page.h"
#include "pages/trade/pc/trade_receipt/receipt_trade/receipt_trade_page.h"
#include "support/fakes/fake_file_dialog.h"
#include "support/scoped_customer_config.h"
#include "widgets/controls/ruvo_button_page.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The contract detail, the terminated contracts and the receipts in the real
// main window after a real sign-in, against the local broker: a signed
// agreement picked, uploaded over multipart HTTP and attached, the contract
// then under review; the broker's terminated contracts of the last six days;
// the receipts tab with its positions and their detail.
class ContractDetailFlowTest : public OptionFlowFixture {
 protected:
  // Gives the first match, or -1 when the id is absent, so the result can serve as a wait
  // condition while the list is still empty. The id is compared as a double, which holds whole
  // numbers exactly up to 2^53.
  static int rowOf(const QList<OptionsPositionInfo>& rows, qint64 id) {
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i].id == double(id)) return i;
    return -1;
  }

  // Deleted with its contents when the fixture object goes; gtest builds a new fixture for each
  // test, so no file carries over to the next one.
  QTemporaryDir files;
  FakeFileDialog fileDialog;
};

TEST_F(ContractDetailFlowTest, ASignedAgreementIsUploadedAttachedAndTheContractGoesUnderReview) {
  TradePage* trade = openTrade();
  ASSERT_NE(trade, nullptr);
  auto* list = optionList<OptionTradePage>(trade, QStringLiteral("持仓合约"));
  ASSERT_NE(list, nullptr);
  ContractListLogic* contracts = list->logic();
  // An empty list gives -1 and the wait goes on; row 0 is already a hit, hence >= 0 and not > 0.
  ASSERT_TRUE(waitUntil([&] { return rowOf(contracts->state()->positionList, 9104) >= 0; }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();

  contracts->optionDetail(9104);  // "详情" of the contract waiting for its agreement
  auto* dialog = shownDialog<OptionPopDetailPage>();
  ASSERT_NE(dialog, nullptr) << toast.texts.join(u'|').toStdString();
  ASSERT_NE(dialog->uploadSection(), nullptr);
  EXPECT_EQ(dialog->panel()->height(), 630);

  // A real PDF whose name carries a quote: only the base name travels, escaped.
  const QString path = files.filePath(QStringLiteral("签署\"协议\".pdf"));
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
  pdf.close();
  fileDialog.answer = path;
  // Taken before the click, because the check below is on the difference: with 2 files stored
  // here, 3 must be there afterwards.
  const qsizetype stored = UploadStore::of(broker()).stored().size();
  QTest::mouseClick(dialog->uploadIcon(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return dialog->logic()->state()->fileInfo.has_value(); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  // Has to be fatal: last() needs a non-empty list, and without a new entry it would describe some
  // earlier upload.
  ASSERT_EQ(UploadStore::of(broker()).stored().size(), stored + 1);
  const UploadStore::Stored& file = UploadStore::of(broker()).stored().last();
  EXPECT_EQ(file.fileName, QStringLiteral("签署%22协议%22.pdf"));
  EXPECT_FALSE(file.fileName.contains(files.path()));
  // The page must have kept the id of this very file, not merely some id.
  EXPECT_EQ(dialog->logic()->state()->fileInfo->object_id, file.id);
  EXPECT_EQ(dialog->uploadCaption()->text(), "点击更换");

  // The count before confirming; the last wait needs a query sent after this point, so the list
  // loaded at the start can't satisfy it.
  const int queries = restCalls(QStringLiteral("FinanceAppAPI/trade/getUsersOption"));
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  // The logic leaving the registry is taken as the end of the dialog. From here on the test reads
  // the broker and the contract list, no longer the dialog pointer.
  ASSERT_TRUE(waitUntil([&] { return !ControllerRegistry::isRegistered<OptionPopDetailLogic>(); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(OptionBook::of(broker()).contract(uid(), 9104)->value("status").toInteger(), 1);
  // The row is looked up again on each try, since a reload may move it, and row >= 0 is tested
  // before the model is asked for that row's status cell.
  ASSERT_TRUE(waitUntil(
      [&] {
        const int row = rowOf(contracts->state()->positionList, 9104);
        return restCalls(QStringLiteral("FinanceAppAPI/trade/getUsersOption")) > queries && row >= 0 &&
               list->model()->index(row, OptionContractColumns::kStatus).data().toString() ==
                   QStringLiteral("待审核-新增");
      },
      kRoundTripBoundMs));
}

TEST_F(ContractDetailFlowTest, TheTerminatedTabListsTheLastSixDaysAndOpensTheirDetail) {
  TradePage* trade = openTrade();
  ASSERT_NE(trade, nullptr);
  auto* history = optionList<OptionHistoryPage>(trade, QStringLiteral("历史合约"));
  ASSERT_NE(history, nullptr);
  EndedContractsLogic* logic = history->logic();
  ASSERT_TRUE(waitUntil([&] { return !logic->state()->historyList.isEmpty(); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  const QDate today = QDate::currentDate();
  // Both ends count, so the range covers seven calendar days: on the 20th it starts on the 14th.
  EXPECT_EQ(history->dateBox()->text(), today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")) + " - " +
                                            today.toString(QStringLiteral("yyyy-MM-dd")));
  QStringList numbers;
  for (const OptionsPositionInfo& c : logic->state()->historyList) numbers << c.contractNo;
  // List equality checks the order and the absence of further contracts as well as the three
  // numbers.
  EXPECT_EQ(numbers, (QStringList{"OC9501", "OC9502", "OC9503"}));
  const int bare = rowOf(logic->state()->historyList, 9502);
  // The two columns treat a missing figure differently: the last price shows a dash, the
  // settlement amount a formatted zero.
  EXPECT_EQ(history->model()->index(bare, EndedContractColumns::kLastPrice).data().toString(), "--");
  EXPECT_EQ(history->model()->index(bare, EndedContractColumns::kSettleMoney).data().toString(), "0.00");

  logic->optionDetail(9501);
  auto* dialog = shownDialog<OptionPopDetailPage>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->sheet()->valueOf("最终价格"), "371.8000 HKD");
  // Tests for the absence of the row itself, not for an empty text in it.
  EXPECT_FALSE(dialog->sheet()->valueOf("可行权价"));
  EXPECT_EQ(dialog->sheet()->headings(), QStringList{"行权记录"});
}

TEST_F(ContractDetailFlowTest, WithTheSwitchOnTheReceiptsTabListsReceiptsAndOpensTheirDetail) {
  ScopedCustomerConfig customer;
  // Set before the trade page is opened, so that the page is built with the receipts tab.
  customer->hideReceiptTradeValue = false;
  TradePage* trade = openTrade();
  ASSERT_NE(trade, nullptr);
  // Three titles make 2 the last valid index for changeTopType below.
  ASSERT_EQ(trade->state()->topTitles.size(), 3);
  trade->logic()->changeTopType(2);
  auto* home = dynamic_cast<ReceiptHomePage*>(trade->topPages()->currentWidget());
  ASSERT_NE(home, nullptr);
  auto* positions = dynamic_cast<ReceiptTradePage*>(home->pages()->currentWidget());
  ASSERT_NE(positions, nullptr);
  // logic() is tested first because it may still be null while the page is coming up.
  ASSERT_TRUE(waitUntil([&] { return positions->logic() && positions->logic()->state()->positionList.size() == 4; },
                        kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  // The receipts table uses the option table's column numbers, but puts its own heading on this
  // one.
  EXPECT_EQ(positions->model()->headerData(OptionContractColumns::kStructure, Qt::Horizontal, Qt::DisplayRole),
            "保证金");

  positions->logic()->optionDetail(9201);
  auto* dialog = shownDialog<ReceiptPopDetailPage>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->sheet()->valueOf("收益比例"), "8.00%");
  // findChildren searches the whole tree beneath the dialog, so a button nested at any depth would
  // fail this.
  EXPECT_TRUE(dialog->findChildren<RuvoButtonPage*>().isEmpty());
}
