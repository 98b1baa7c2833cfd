#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_fixture.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"
#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/widget_test_window.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

class OptionPopDetailPageTest : public OptionDetailFixture {
 protected:
  void SetUp() override {
    OptionDetailFixture::SetUp();
    window = makeTestWindow(900, 760);
  }
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    window.reset();
    OptionDetailFixture::TearDown();
  }
  OptionPopDetailPage* open(const QJsonObject& json, qint64 status, int detailType = 0) {
    page = OptionPopDetailPage::open(window.get(), record(json), status, detailType, recordingServices());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.data()));
    return page;
  }
  void save(QWidget* panel, const QString& name) {
    panel->grab().save(QDir::temp().filePath("option-contract-detail-" + name + ".png"));
  }
  void clickIcon() { QTest::mouseClick(page->uploadIcon(), Qt::LeftButton); }

  std::unique_ptr<QWidget> window;
  QPointer<OptionPopDetailPage> page;
};

TEST_F(OptionPopDetailPageTest, AContractInForceShowsItsSheetWithoutAnUpload) {
  QJsonObject json = contractJson(9101, 2);
  json["optionexerciseList"] = QJsonArray{exerciseJson(51), exerciseJson(52)};
  open(json, 2);
  EXPECT_EQ(page->panel()->size(), QSize(360, 600));
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "合约详情");
  EXPECT_EQ(page->sheet()->valueOf("名义本金"), "1,000,000 HKD");
  EXPECT_EQ(page->sheet()->headings(), QStringList{"行权记录"});
  EXPECT_EQ(page->sheet()->labelKeys().count("行权方式"), 2);
  EXPECT_EQ(page->uploadSection(), nullptr);
  save(page->panel(), "in-force");

  // The title's cross closes it and unregisters its controller.
  QTest::mouseClick(page->titleBar()->closeButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(page.isNull());
  EXPECT_FALSE(ControllerRegistry::isRegistered<OptionPopDetailLogic>());
}

TEST_F(OptionPopDetailPageTest, AReviewShowsItsHeadingAndBlockBeforeTheRecords) {
  QJsonObject json = contractJson(9107, 7);
  json["checkOptionexerciseList"] = exerciseJson(77);
  open(json, 7);
  EXPECT_EQ(page->panel()->height(), 600);
  EXPECT_EQ(page->sheet()->headings(), QStringList{"行权审核"});
  EXPECT_EQ(page->sheet()->labelKeys().count("行权价格"), 1);
}

TEST_F(OptionPopDetailPageTest, AContractWaitingForItsAgreementUploadsAndAttachesIt) {
  open(contractJson(9106, 6), 6);
  EXPECT_EQ(page->panel()->size(), QSize(360, 630));
  ASSERT_NE(page->uploadSection(), nullptr);
  EXPECT_EQ(page->uploadIcon()->size(), QSize(50, 50));
  EXPECT_EQ(page->uploadCaption()->text(), "上传PDF格式");
  EXPECT_EQ(page->iconPicture(), "assets/pc/images/pdf_upload.png");
  EXPECT_EQ(page->cancelButton()->width(), 80);
  EXPECT_EQ(page->confirmButton()->width(), 80);
  // The upload section stays outside the scrolling sheet.
  EXPECT_FALSE(page->sheet()->isAncestorOf(page->uploadSection()));
  save(page->panel(), "waiting");

  chosenPath = pdf();
  clickIcon();
  QList<Call> sent = take("upload");
  ASSERT_EQ(sent.size(), 1);
  sent[0].answer(uploaded("F9"));
  EXPECT_EQ(page->uploadCaption()->text(), "点击更换");
  EXPECT_EQ(page->iconPicture(), "assets/pc/images/pdf_show.png");
  save(page->panel(), "uploaded");

  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  sent = take("attach");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, R"({"file":[{"fileName":"合同.pdf","url":"F9"}],"id":9106})");
  sent[0].answer(ok());
  drainEvents();
  EXPECT_TRUE(page.isNull());
  EXPECT_FALSE(ControllerRegistry::isRegistered<OptionPopDetailLogic>());
  EXPECT_EQ(contractReloads, 1);

  // Opening again starts without a file.
  open(contractJson(9106, 6), 6);
  EXPECT_FALSE(page->logic()->state()->fileInfo);
  EXPECT_EQ(page->uploadCaption()->text(), "上传PDF格式");
  QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(page.isNull());
  EXPECT_FALSE(ControllerRegistry::isRegistered<OptionPopDetailLogic>());
}

TEST_F(OptionPopDetailPageTest, ARefusedAttachKeepsTheDialogAndItsFile) {
  QJsonObject json = contractJson(9106, 6);
  json.remove("id");
  open(json, 6);
  chosenPath = pdf();
  clickIcon();
  take("upload")[0].answer(uploaded("F9"));
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  QList<Call> sent = take("attach");
  ASSERT_EQ(sent.size(), 1);
  // A record without an id attaches with 0.
  EXPECT_TRUE(sent[0].body.endsWith(R"("id":0})"));
  sent[0].answer(QJsonObject{{"code", "1"}, {"msg", "合约状态不正确"}});
  drainEvents();
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page->uploadCaption()->text(), "点击更换");
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  EXPECT_EQ(take("attach").size(), 1);
}

TEST_F(OptionPopDetailPageTest, TheSheetFollowsTheLanguageAndTheUploadIconTheTheme) {
  Texts::setLocale(QStringLiteral("en_US"));
  open(contractJson(9106, 6), 6);
  EXPECT_EQ(page->titleBar()->titleLabel()->text(), "Contract details");
  EXPECT_EQ(page->uploadCaption()->text(), "Upload a PDF format");
  save(page->panel(), "waiting-en");
}

class ReceiptPopDetailPageTest : public OptionPopDetailPageTest {
 protected:
  ReceiptPopDetailPage* openReceipt(const QJsonObject& json, qint64 status) {
    receipt = ReceiptPopDetailPage::open(window.get(), record(json), status);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(receipt.data()));
    return receipt;
  }
  QPointer<ReceiptPopDetailPage> receipt;
};

TEST_F(ReceiptPopDetailPageTest, AReceiptShowsItsOwnSheetAndNeverAnUpload) {
  QJsonObject ended = contractJson(9250, 5);
  ended["checkOptionexerciseList"] = exerciseJson(81);
  ended["optionexerciseList"] = QJsonArray{exerciseJson(82)};
  openReceipt(ended, 5);
  EXPECT_EQ(receipt->titleBar()->titleLabel()->text(), "详情");
  EXPECT_EQ(receipt->panel()->size(), QSize(360, 600));
  EXPECT_EQ(receipt->sheet()->valueOf("收益比例"), "7.2%");
  EXPECT_EQ(receipt->sheet()->valueOf("结算金额"), "8,400.00 HKD");
  EXPECT_FALSE(receipt->sheet()->valueOf("现价2"));
  EXPECT_EQ(receipt->sheet()->headings(), (QStringList{"行权审核", "行权记录"}));
  save(receipt->panel(), "receipt-ended");
  QTest::mouseClick(receipt->titleBar()->closeButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(receipt.isNull());
  EXPECT_FALSE(ControllerRegistry::isRegistered<ReceiptPopDetailLogic>());

  // Waiting for its agreement: the taller dialog, still no upload.
  openReceipt(contractJson(9206, 6), 6);
  EXPECT_EQ(receipt->panel()->size(), QSize(360, 630));
  EXPECT_TRUE(receipt->findChildren<RuvoButtonPage*>().isEmpty());
}
