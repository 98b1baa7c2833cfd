/*
 * Drives the offline and online deposits from the mine page and checks them against the requests
 * the broker recorded. The offline path picks two files, waits for an id for each, and submits one
 * notice that carries those ids. The refusal test skips the dialogs and calls the API directly, so
 * the answers it compares are the broker's own. The online path counts unit queries to follow cash
 * refreshes, and uses pay and roundTrip to fix the order of events before it checks for the
 * success message.
 */
#include "mine_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_funds/funds_state.h"
#include "api_funds/upload_store.h"
#include "api_trade/trade_book.h"
#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/qd_trade_online_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/receipt_picture_box.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "services/api/golden_with_drop_api.h"
#include "support/double_click.h"
#include "support/fakes/fake_file_dialog.h"
#include "support/scoped_customer_config.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Matched with endsWith against the recorded paths, so whatever stands before it in the path
// doesn't matter.
const QString kDepositFlowUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kDepositFlowNotice = QStringLiteral("FinanceAppAPI/charge/xianxia");
const QString kDepositFlowUnits = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");

}  // namespace

// The offline deposit in the real main window after a real sign-in, against
// the local broker: the receipts uploaded as multipart requests, one notice
// with exactly their ids, and its pending row in the capital flow.
class DepositFlowTest : public MineFlowFixture {
 protected:
  // The file is closed when the local QFile goes out of scope, so its bytes are on disk before the
  // caller hands the path on.
  QString receiptFile(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
  }
  // Starts with the marker bytes of a JPEG, so the content passes for a picture whatever the file
  // is called; the tail tells one receipt from another.
  static QByteArray receiptBytes(const QByteArray& tail) { return QByteArray("\xFF\xD8\xFF\xE0", 4) + tail; }
  // Picks `path` into `box` and waits for the broker's id.
  void attach(QDTradeStartGoldenPage* page, int box, const QString& path) {
    // The answer must be in place before the tap, which is what opens the file dialog.
    fileDialog.answer = path;
    tap(page->pictureBox(box), QPoint(10, 40));
    ASSERT_TRUE(waitUntil([&] { return page->logic()->objectIdOf(box).has_value(); }, kRoundTripBoundMs));
  }
  // The failure text of an upload of `path` sent past the dialog's own checks.
  QString refusedUpload(const QString& path) {
    // Stays empty when the upload is accepted or no answer comes in time, so a caller comparing it
    // with a message fails in both cases. The callbacks write to these locals by reference, which
    // is why the function waits before it returns.
    QString msg;
    bool done = false;
    QObject context;
    GoldenWithDropApi::getUploadPicture(
        &context, path, [&](const RespUploadPicture&) { done = true; },
        [&](const BaseResponse& failure) {
          msg = failure.msg;
          done = true;
        });
    waitUntil([&] { return done; }, kRoundTripBoundMs);
    return msg;
  }

  // Opens the payment page as the customer's browser would: the broker pays.
  static QString pay(const QString& address) {
    QNetworkAccessManager http;
    // Declared after the manager, so the reply is destroyed first, while its manager still exists.
    std::unique_ptr<QNetworkReply> reply(http.get(QNetworkRequest(QUrl(address))));
    waitUntil([&] { return reply->isFinished(); }, kRoundTripBoundMs);
    return QString::fromUtf8(reply->readAll());
  }
  // One more REST round trip: what was answered before it has been delivered.
  static void roundTrip() {
    // Returns void because gtest's ASSERT macros can't be used in a function that returns a value.
    // The rate itself is of no interest, just the arrival of its answer.
    bool done = false;
    QObject context;
    GoldenWithDropApi::getUSDTRate(&context, [&](const BaseResponse&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, kRoundTripBoundMs));
  }

  QTemporaryDir files;
  FakeFileDialog fileDialog;
};

TEST_F(DepositFlowTest, TwoReceiptsReachTheBrokerAndOneNoticeListsAPendingDeposit) {
  openMine();
  // A failed ASSERT inside openMine ends that helper alone; this check ends the test too.
  ASSERT_FALSE(HasFatalFailure());
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kDeposit));
  QDTradeGoldenPage* chooser = openDialog<QDTradeGoldenPage>();
  ASSERT_TRUE(chooser);
  // This customer offers no online deposit.
  EXPECT_EQ(chooser->onlineTile(), nullptr);
  tap(chooser->offlineTile());
  QDTradeStartGoldenPage* page = openDialog<QDTradeStartGoldenPage>();
  ASSERT_TRUE(page);
  // The card arrives from the broker after the page opens; without the wait the optional could
  // still be empty when it is read below.
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->selectCard.has_value(); }, kRoundTripBoundMs));
  const QJsonObject firstCard = FundsState::of(broker()).cards(DemoAccount::kUserId).at(0).toObject();
  EXPECT_EQ(page->logic()->state()->selectCard->id, firstCard.value("id").toInteger());
  EXPECT_TRUE(page->cardField()->text().startsWith(firstCard.value("bankName").toString()));

  const QByteArray first = receiptBytes("first receipt");
  const QByteArray second = receiptBytes("second receipt, a little longer");
  // attach waits for the id before it returns, so the uploads are recorded in box order, which the
  // comparison by index below relies on.
  attach(page, 0, receiptFile("one.jpg", first));
  attach(page, 1, receiptFile("two.png", second));
  QList<RestCheckOutcome> uploads;
  for (const RestCheckOutcome& o : core().outcomes())
    if (o.path.endsWith(kDepositFlowUpload)) uploads << o;
  ASSERT_EQ(uploads.size(), 2);
  // The name sent is 13 digits and .jpg, for two.png as well; the local name does not travel.
  const QRegularExpression wireName(QStringLiteral("^\\d{13}\\.jpg$"));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(uploads[i].passed()) << uploads[i].failure.toStdString();
    // Compares the order of the parameters too, not just which ones are there.
    EXPECT_EQ(uploads[i].params.keys(), (QStringList{"marketNo", "versionNo", "token", "uid", "userid", "language"}));
    // Fatal, because the next lines read through the optional file.
    ASSERT_TRUE(uploads[i].file());
    EXPECT_TRUE(wireName.match(uploads[i].file()->fileName.value_or(QString())).hasMatch());
    EXPECT_EQ(uploads[i].file()->data, i == 0 ? first : second);
  }
  const QString firstId = *page->logic()->objectIdOf(0);
  const QString secondId = *page->logic()->objectIdOf(1);

  tap(page->startCurrencies()[0]->tile());
  tap(page->accountCurrencies()[2]->tile());
  page->amountField()->field()->setFocus();
  QTest::keyClicks(page->amountField()->field(), QStringLiteral("2500.5"));
  // Two clicks in quick succession must still give a single notice, which the count of 1 below
  // checks.
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("提交成功")); }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
  EXPECT_EQ(calls(kDepositFlowNotice), 1);
  const std::optional<RestCheckOutcome> notice = core().lastOutcome(kDepositFlowNotice);
  ASSERT_TRUE(notice);
  // The ids are joined by a comma in box order: ids 7 and 8 would be sent as "7,8".
  EXPECT_EQ(notice->params.value("files").toString(), firstId + "," + secondId);
  // The amount goes out as typed, with no zero added to make it 2500.50.
  EXPECT_EQ(notice->params.value("money").toString(), "2500.5");

  // The capital flow's deposits list the pending notice first.
  const int replaced = int(rows->count());
  tap(flow->queryButton());
  ASSERT_TRUE(waitUntil([&] { return rows->count() > replaced; }, kRoundTripBoundMs));
  ASSERT_GT(flow->model()->rowCount(), 0);
  EXPECT_EQ(flow->logic()->state()->modelList.first().statusStr, QStringLiteral("待审核"));
}

TEST_F(DepositFlowTest, TheBrokerRefusesLargeOrForeignFilesWithItsMessage) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  QByteArray large = receiptBytes(QByteArray());
  // The four marker bytes are already in, so max + 1 - 4 bytes are added and the file ends up
  // exactly one byte over the limit.
  large.append(QByteArray(UploadStore::kMaxPictureBytes + 1 - large.size(), 'x'));
  EXPECT_EQ(refusedUpload(receiptFile("large.jpg", large)), QStringLiteral("图片不能超过10MB"));
  // The name says .jpg but the content is a shell script, so a check of the extension alone would
  // let it through.
  EXPECT_EQ(refusedUpload(receiptFile("script.jpg", QByteArray("#!/bin/sh\n"))),
            QStringLiteral("仅支持JPEG、PNG、GIF、BMP图片或PDF文件"));

  MultipartPart theirs;
  theirs.name = QStringLiteral("file");
  theirs.fileName = QStringLiteral("1.jpg");
  theirs.data = receiptBytes("another customer's receipt");
  // Stored straight into the broker under another user's id, so the file does exist and its owner
  // is what the refusal turns on.
  const QString foreignId = UploadStore::of(broker()).store(DemoUsers::kOrganId, theirs).stored->id;
  // The customer's own card, so that the card can't be the reason for the refusal.
  const qint64 card = FundsState::of(broker()).cards(DemoAccount::kUserId).at(0).toObject().value("id").toInteger();
  QString msg;
  QObject context;
  GoldenWithDropApi::getStartGolden(
      &context, ReqMineStartGolden{card, 2, "100", foreignId, "HKD"},
      [&](const BaseResponse&) { msg = QStringLiteral("accepted"); },
      [&](const BaseResponse& failure) { msg = failure.msg; }, {});
  ASSERT_TRUE(waitUntil([&] { return !msg.isEmpty(); }, kRoundTripBoundMs));
  EXPECT_EQ(msg, QStringLiteral("无权操作其他客户的凭证"));
}

TEST_F(DepositFlowTest, AnOnlineDepositIsConfirmedByTheCashItRaisesNotByAnyAssetPush) {
  ScopedCustomerConfig customer;
  // Must come before openMine, so that the deposit chooser is built with its online tile.
  customer->hideOnlineDepositValue = false;
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kDeposit));
  QDTradeGoldenPage* chooser = openDialog<QDTradeGoldenPage>();
  ASSERT_TRUE(chooser && chooser->onlineTile());
  tap(chooser->onlineTile());
  QDTradeOnlineStartGoldenPage* page = openDialog<QDTradeOnlineStartGoldenPage>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitUntil([&] { return !page->channelChoices().isEmpty(); }, kRoundTripBoundMs));
  tap(page->channelChoices().first()->tile());
  page->amountField()->field()->setFocus();
  QTest::keyClicks(page->amountField()->field(), QStringLiteral("300"));
  // Base for the exact counts below: starting from 4, opening the payment page makes 5 and the
  // asset push makes 7.
  const int before = calls(kDepositFlowUnits);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return browser.opened.size() == 1; }, kRoundTripBoundMs));
  ASSERT_TRUE(waitUntil([&] { return calls(kDepositFlowUnits) == before + 1; }, kRoundTripBoundMs))
      << "the cash when the payment page opened";

  // A fill in another currency: the trade socket pushes an asset change.
  TradeBook& book = TradeBook::of(broker());
  const qint64 hkd = book.unitFor(DemoAccount::kUserId, QStringLiteral("HKD"))->unitId;
  // Changes HKD cash without any payment, so the page sees an asset push that is not its own
  // deposit.
  ASSERT_TRUE(book.changeCash(DemoAccount::kUserId, hkd, 5000));
  // The main window and the dialog each read the units again.
  ASSERT_TRUE(waitUntil([&] { return calls(kDepositFlowUnits) == before + 3; }, kRoundTripBoundMs));
  // Something that must not happen can't be waited for. After one more answered request, a wrong
  // success message set off by the push has had its chance to appear.
  roundTrip();
  // The same pointer shows that the page is still open and was not replaced by a new one.
  EXPECT_EQ(openDialog<QDTradeOnlineStartGoldenPage>(), page);
  EXPECT_FALSE(toast.texts.contains(QStringLiteral("充值成功")));

  // Paying comes after the checks above, so the success message that follows can be put down to
  // this payment.
  EXPECT_TRUE(pay(browser.opened.first()).contains(QStringLiteral("支付成功")));
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("充值成功")); }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return Dialog::openDialogs().isEmpty(); }));
}
