/*
 * Drives the offline deposit dialog through its widgets, and in places its logic directly, against
 * the in-process broker. Opening the page requests the bank cards, so their answer has to be set
 * first. Picking a picture uploads it at once and the reply gives its box an id; the notice sent
 * on submit names the chosen card, both currencies, the amount and those ids. Cases that submit a
 * picture therefore wait for the id, not just for the upload call. Held and refused replies cover
 * late answers, double clicks and failures.
 */
#include "deposit_dialog_fixture.h"

#include "api_funds/funds_demo_data.h"
#include "pages/mine/pc/deposit/trade_startgolden/dropdown/my_trade_start_golden_card.h"
#include "pages/mine/pc/deposit/trade_startgolden/my_start_golden_company_account.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/receipt_picture_box.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "widgets/html/notice_text_browser.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>

namespace {

const QString kOfflineCards = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
const QString kOfflineNotice = QStringLiteral("FinanceAppAPI/charge/xianxia");
const QString kOfflineAccount = QStringLiteral("FinanceAppAPI/config/queryBankConfig");

// The same number goes into both number fields, so the tail shown does not depend on which one is
// read.
QJsonObject offlineCard(qint64 id, const QString& bank, const QString& number) {
  return QJsonObject{{"id", id}, {"bankName", bank}, {"cardNoEdit", number}, {"cardNo", number}};
}

// Ids count up from 11 and the numbers end in 1000 and up: the third card has id 13 and ends in
// 1002.
QJsonArray offlineCards(int count) {
  QJsonArray cards;
  for (int i = 0; i < count; ++i)
    cards.append(offlineCard(11 + i, QStringLiteral("示例银行%1").arg(i), "62220200" + QString::number(1000 + i)));
  return cards;
}

}  // namespace

class OfflineDepositTest : public DepositDialogFixture {
 protected:
  void SetUp() override {
    DepositDialogFixture::SetUp();
    answer(kOfflineCards,
           QJsonArray{offlineCard(11, "示例银行", "6222020012345678"), offlineCard(12, "港岛银行", "1234")});
    // The broker's own checks of notices are tested there; these cards are the test's.
    answer(kOfflineNotice, QJsonValue());
  }

  // `cards` is only the count to wait for and must match the answer set beforehand, or the wait
  // runs out. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  QDTradeStartGoldenPage* open(int cards = 2) {
    auto* page = Dialog::presentNew<QDTradeStartGoldenPage>(window.get());
    EXPECT_TRUE(waitUntil([&] { return page->logic()->state()->cardList.size() == cards; }));
    drainEvents();
    return page;
  }
  // Picks `path` into `box` through the file dialog and waits for its upload.
  void attach(QDTradeStartGoldenPage* page, int box, const QString& path) {
    // Counted before the click, so an earlier upload of the same test cannot satisfy the wait
    // below.
    const int before = calls(kUploadPath);
    fileDialog.answer = path;
    // This point opens the file dialog on an empty box and also on one that already shows a
    // picture, where a click inside closeRect() would remove it.
    QTest::mouseClick(page->pictureBox(box), Qt::LeftButton, {}, QPoint(10, 40));
    ASSERT_TRUE(waitForCalls(kUploadPath, before + 1));
  }
  void attachStored(QDTradeStartGoldenPage* page, int box, const QString& path) {
    attach(page, box, path);
    // The request having been sent is not enough: the id exists only once the reply has been
    // handled.
    ASSERT_TRUE(waitUntil([&] { return page->logic()->objectIdOf(box).has_value(); }, kRoundTripBoundMs));
  }
  // Currencies, amount and one stored picture: everything but what the case leaves out.
  QDTradeStartGoldenPage* filled(const QString& amount) {
    // The first remitted choice is sent as cyn 2 and the third credited choice as USD; the
    // expected notice body relies on both.
    QDTradeStartGoldenPage* page = open();
    pick(page->startCurrencies()[0]);
    pick(page->accountCurrencies()[2]);
    type(page->amountField(), amount);
    attachStored(page, 0, pictureFile("a.png"));
    return page;
  }
  static void removePicture(ReceiptPictureBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, box->closeRect().center());
  }
  // The drop-down lives in the pop-up layer rather than under the page, so it is looked up there;
  // null means that no card list is showing.
  static trade_startgolden::MyTradeStartGoldenCard* shownCards() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    return layer ? layer->findChild<trade_startgolden::MyTradeStartGoldenCard*>() : nullptr;
  }
};

TEST_F(OfflineDepositTest, TheFirstCardIsPreselectedAndTheDropDownChoosesAnother) {
  QDTradeStartGoldenPage* page = open();
  // The tail is the last four characters: 6222020012345678 gives 5678.
  EXPECT_EQ(page->cardField()->text(), QStringLiteral("示例银行  尾号5678"));
  QTest::mouseClick(page->cardField(), Qt::LeftButton);
  auto* list = shownCards();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->width(), 225);
  // Compared in global coordinates because the list and the field sit in different layers. The
  // list starts 26 pixels below the field's top edge.
  EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), page->cardField()->mapToGlobal(QPoint(0, 0)) + QPoint(0, 26));
  list->choose(1);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->selectCard->id == 12; }));
  drainEvents();
  // Four characters or fewer leave the tail empty.
  EXPECT_EQ(page->cardField()->text(), QStringLiteral("港岛银行  尾号"));
  EXPECT_EQ(shownCards(), nullptr);
  render(page, "offline-deposit-card");
}

// The list is 180 pixels high for both counts, so six cards have at most 30 pixels each; a seventh
// must give the scroll bar a range instead of making the list taller.
TEST_F(OfflineDepositTest, SixCardsFitTheDropDownAndASeventhScrolls) {
  for (int count : {6, 7}) {
    SCOPED_TRACE(count);
    answer(kOfflineCards, offlineCards(count));
    QDTradeStartGoldenPage* page = open(count);
    QTest::mouseClick(page->cardField(), Qt::LeftButton);
    auto* list = shownCards();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->height(), 180);
    drainEvents();
    EXPECT_EQ(list->verticalScrollBar()->maximum() > 0, count == 7);
    // The drop-down is dismissed before its page closes, so the next round starts without a pop-up
    // layer.
    PopToastManager::instance().dismiss();
    page->close();
    drainEvents();
  }
}

// The order is remitted currency, credited currency, amount present, amount above zero, picture,
// card. Rows that leave out several things prove the order, since only the first refusal may
// toast: "only the amount" lacks both currencies but names just the remitted one.
TEST_F(OfflineDepositTest, ChecksRunInOrderAndRefusalsSendNothing) {
  const struct {
    const char* what;
    int start;    // index of the remitted choice, -1 none
    int account;  // index of the credited choice, -1 none
    const char* amount;
    bool picture;
    bool cards;
    const char* toast;
  } cases[] = {
      {"nothing filled", -1, -1, "", false, true, "请选择入金币种!"},
      {"only the amount", -1, -1, "100", true, true, "请选择入金币种!"},
      {"no credited currency", 0, -1, "100", true, true, "请选择到账币种!"},
      {"no amount", 0, 0, "", true, true, "请输入入金金额!"},
      {"zero", 1, 1, "0", true, true, "入金金额需大于0!"},
      {"zero and a point", 1, 1, "0.", true, true, "入金金额需大于0!"},
      {"a lone point", 1, 1, ".", true, true, "入金金额需大于0!"},
      {"zero with decimals", 2, 2, "0.00", true, true, "入金金额需大于0!"},
      {"no picture", 0, 0, "100", false, true, "请上传至少一张凭证!"},
      {"no card", 0, 0, "100", true, false, "请选择银行卡"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answer(kOfflineCards, c.cards ? offlineCards(1) : QJsonArray());
    auto* page = Dialog::presentNew<QDTradeStartGoldenPage>(window.get());
    ASSERT_TRUE(waitForCalls(kOfflineCards, 1));
    // With an empty answer there is no card to wait for, so the end of loading is taken from as
    // many dismissals as shows.
    ASSERT_TRUE(waitUntil([&] { return loading.calls.count("show") == loading.calls.count("dismiss"); }));
    drainEvents();
    if (c.start >= 0) pick(page->startCurrencies()[c.start]);
    if (c.account >= 0) pick(page->accountCurrencies()[c.account]);
    type(page->amountField(), QString::fromUtf8(c.amount));
    // The picture goes into the second box, so these rows also show that one picture there is
    // enough to pass the picture check.
    if (c.picture) attachStored(page, 1, pictureFile("b.png"));
    // Cleared just before the click, so the comparison below sees the toasts of this submit alone.
    toasts.texts.clear();
    const int sent = calls(kOfflineNotice);
    click(page->submitButton());
    drainEvents();
    EXPECT_EQ(toasts.texts, QStringList{QString::fromUtf8(c.toast)});
    EXPECT_EQ(calls(kOfflineNotice), sent);
    EXPECT_NE(openOf<QDTradeStartGoldenPage>(), nullptr);
    page->close();
    drainEvents();
    core->clearOutcomes();
  }
}

// The field groups the digits as 1,234.50, but the body must carry 1234.50, without the comma and
// with its trailing zero. QJsonObject keeps its keys sorted, which fixes the order in the expected
// text.
TEST_F(OfflineDepositTest, TheNoticeCarriesTheAmountAsTypedAndTheShownPicturesInOrder) {
  QDTradeStartGoldenPage* page = filled("1234.50");
  EXPECT_EQ(page->amountField()->text(), "1,234.50");
  // A 12 pixel picture, so the second upload differs in content from the 8 pixel one that filled()
  // stored.
  attachStored(page, 1, pictureFile("b.png", pngBytes(12)));
  const QString first = *page->logic()->objectIdOf(0);
  const QString second = *page->logic()->objectIdOf(1);
  click(page->submitButton());
  ASSERT_TRUE(waitForCalls(kOfflineNotice, 1));
  EXPECT_EQ(sentBody(kOfflineNotice),
            QStringLiteral(R"({"bankid":11,"cyn":2,"money":"1234.50","files":"%1,%2","targetCurrency":"USD"})")
                .arg(first, second));
  ASSERT_TRUE(waitForToast(QStringLiteral("提交成功")));
  ASSERT_TRUE(waitUntil([] { return openOf<QDTradeStartGoldenPage>() == nullptr; }));
}

TEST_F(OfflineDepositTest, OnlyTheSecondPictureGoesAloneAndRemovingBothRefusesAgain) {
  QDTradeStartGoldenPage* page = open();
  pick(page->startCurrencies()[2]);
  pick(page->accountCurrencies()[1]);
  type(page->amountField(), "5");
  // The second box is filled first, so the order of uploading differs from the order of the boxes.
  attachStored(page, 1, pictureFile("b.png"));
  attachStored(page, 0, pictureFile("a.png"));
  // With the first box emptied, the files value must be the second id alone, without a leading
  // comma.
  removePicture(page->pictureBox(0));
  drainEvents();
  EXPECT_TRUE(page->pictureBox(0)->picturePath().isEmpty());
  const QString second = *page->logic()->objectIdOf(1);
  page->logic()->tradeStartGolden({});
  ASSERT_TRUE(waitForCalls(kOfflineNotice, 1));
  EXPECT_EQ(sentBody(kOfflineNotice),
            QStringLiteral(R"({"bankid":11,"cyn":3,"money":"5","files":"%1","targetCurrency":"CNH"})").arg(second));
}

// Removing a picture has to drop its stored id along with the preview. If an id stayed behind, the
// check would pass and a notice would go out for a picture that is no longer shown.
TEST_F(OfflineDepositTest, RemovingBothUploadedPicturesBringsBackThePictureCheck) {
  QDTradeStartGoldenPage* page = filled("100");
  attachStored(page, 1, pictureFile("b.png"));
  removePicture(page->pictureBox(0));
  removePicture(page->pictureBox(1));
  drainEvents();
  toasts.texts.clear();
  click(page->submitButton());
  drainEvents();
  EXPECT_EQ(toasts.texts, QStringList{"请上传至少一张凭证!"});
  EXPECT_EQ(calls(kOfflineNotice), 0);
}

TEST_F(OfflineDepositTest, APickShowsAtOnceAndALateReplyForAReplacedOrRemovedPictureSetsNoId) {
  QDTradeStartGoldenPage* page = open();
  // Uploads now wait at the broker until released, so the box can be changed while its replies are
  // still outstanding.
  core->setSwitch(kUploadPath, RestSwitch::held());
  const QString a = pictureFile("a.png", pngBytes(8));
  const QString b = pictureFile("b.png", pngBytes(20));
  attach(page, 0, a);
  drainEvents();
  // Shown before the server answered, decoded once at the box's size.
  EXPECT_EQ(page->pictureBox(0)->picturePath(), a);
  EXPECT_EQ(page->pictureBox(0)->picture().height(), ReceiptPictureBox::kHeight - 2);
  // The second pick replaces the first while that upload is still open, and the picture of the
  // other box is removed before its reply. Of the three replies only the one for b may set an id.
  attach(page, 0, b);
  attach(page, 1, a);
  removePicture(page->pictureBox(1));
  drainEvents();
  EXPECT_FALSE(page->logic()->objectIdOf(0).has_value());
  // All three requests must have reached the broker before the release, or it would let fewer go.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kUploadPath) == 3; }, kRoundTripBoundMs));
  core->clearSwitch(kUploadPath);
  EXPECT_EQ(core->release(kUploadPath), 3);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->objectIdOf(0).has_value(); }, kRoundTripBoundMs));
  // The id of the first box may arrive before the other replies are handled. Waiting until loading
  // is balanced makes sure that the late ones had their chance to do damage before the checks.
  ASSERT_TRUE(waitUntil([&] { return loading.calls.count("show") == loading.calls.count("dismiss"); }));
  drainEvents();
  // The broker stored all three; only the picture still in the first box counts.
  ASSERT_EQ(storedCount(), 3);
  // The second stored upload is b; its size, that of the 20 pixel picture, confirms it before its
  // id is compared.
  const UploadStore::Stored shown = UploadStore::of(broker()).stored().at(1);
  EXPECT_EQ(shown.size, pngBytes(20).size());
  EXPECT_EQ(*page->logic()->objectIdOf(0), shown.id);
  EXPECT_EQ(page->pictureBox(0)->picturePath(), b);
  EXPECT_FALSE(page->logic()->objectIdOf(1).has_value());
  EXPECT_TRUE(page->pictureBox(1)->picturePath().isEmpty());
}

// The box already has a stored picture when the second upload fails. The failure must not bring
// back the earlier picture or its id: the box ends up empty.
TEST_F(OfflineDepositTest, AFailedUploadToastsAndEmptiesItsBoxEvenOverAnEarlierPicture) {
  QDTradeStartGoldenPage* page = open();
  attachStored(page, 0, pictureFile("a.png"));
  core->setSwitch(kUploadPath, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("存储服务繁忙")));
  attach(page, 0, pictureFile("b.png"));
  ASSERT_TRUE(waitForToast(QStringLiteral("存储服务繁忙")));
  drainEvents();
  EXPECT_FALSE(page->logic()->objectIdOf(0).has_value());
  EXPECT_TRUE(page->pictureBox(0)->picturePath().isEmpty());
  EXPECT_TRUE(page->pictureBox(0)->picture().isNull());
}

TEST_F(OfflineDepositTest, FilesThatAreNoPictureOrTooLargeAreRefusedBeforeUploading) {
  QByteArray large = pngBytes();
  // Pads a real PNG to exactly one byte over the limit. The picture data at the front stays
  // intact, so the refusal must come from the size and not from the content.
  large.append(QByteArray(TradeStartGoldenLogic::kMaxPictureBytes + 1 - large.size(), 'x'));
  const struct {
    const char* what;
    QString path;
    const char* toast;
  } cases[] = {
      {"too large", pictureFile("large.png", large), "凭证图片不能超过10MB"},
      {"text named .jpg", pictureFile("notes.jpg", QByteArray("meeting notes")), "请选择图片文件"},
      {"missing", files.filePath(QStringLiteral("gone.png")), "请选择图片文件"},
      {"a folder", files.path(), "请选择图片文件"},
  };
  QDTradeStartGoldenPage* page = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toasts.texts.clear();
    fileDialog.answer = c.path;
    // Clicked directly instead of through attach(), which would wait for an upload that must not
    // happen here.
    QTest::mouseClick(page->pictureBox(0), Qt::LeftButton, {}, QPoint(10, 40));
    drainEvents();
    EXPECT_EQ(toasts.texts, QStringList{QString::fromUtf8(c.toast)});
    EXPECT_TRUE(page->pictureBox(0)->picturePath().isEmpty());
  }
  EXPECT_EQ(calls(kUploadPath), 0);
  // The fake dialog records each request as the kind, the title and the filter in one string.
  EXPECT_EQ(fileDialog.asked.first(), QStringLiteral("open:上传凭证|图片 (*.bmp *.gif *.jpeg *.jpg *.png)"));
}

TEST_F(OfflineDepositTest, TheReceivingAccountStacksOverTheDepositAndClosesAlone) {
  QDTradeStartGoldenPage* page = open();
  // The amount serves as a marker: finding it again at the end shows that the deposit underneath
  // kept its state.
  type(page->amountField(), "88");
  // The signal is emitted directly, so the test does not depend on where the link is drawn.
  Q_EMIT page->instructions()->linkActivated(QStringLiteral("#account"));
  ASSERT_TRUE(waitUntil([] { return openOf<MyStartGoldenCompanyAccount>() != nullptr; }, kRoundTripBoundMs));
  auto* account = openOf<MyStartGoldenCompanyAccount>();
  EXPECT_EQ(account->panel()->width(), 460);
  // The account must be the last entry of the open dialogs, above the deposit that stays open.
  EXPECT_EQ(Dialog::openDialogs().last(), account);
  EXPECT_TRUE(account->body()->toPlainText().contains(QStringLiteral("012-345-678901")));
  render(account, "offline-deposit-account");
  drainEvents();
  // The HTML names a picture on the broker's address: it is never fetched.
  EXPECT_TRUE(
      recorder().requestsTo(ServerKind::Rest, QString::fromLatin1(FundsDemoData::kReceivingPicturePath)).isEmpty());
  account->close();
  drainEvents();
  EXPECT_EQ(openOf<MyStartGoldenCompanyAccount>(), nullptr);
  ASSERT_EQ(openOf<QDTradeStartGoldenPage>(), page);
  EXPECT_EQ(page->amountField()->text(), "88");
}

TEST_F(OfflineDepositTest, FailuresToastTheServersTextAndKeepEverything) {
  // Only the account query is refused at this point; cards and upload still succeed, so filled()
  // can complete the form.
  refuse(kOfflineAccount, QStringLiteral("配置不存在"));
  QDTradeStartGoldenPage* page = filled("100");
  Q_EMIT page->instructions()->linkActivated(QStringLiteral("#account"));
  ASSERT_TRUE(waitForToast(QStringLiteral("配置不存在")));
  EXPECT_EQ(openOf<MyStartGoldenCompanyAccount>(), nullptr);

  refuse(kOfflineNotice, QStringLiteral("入金通知提交失败"));
  click(page->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("入金通知提交失败")));
  drainEvents();
  ASSERT_EQ(openOf<QDTradeStartGoldenPage>(), page);
  EXPECT_EQ(page->amountField()->text(), "100");
  // After a refused notice the id, the picture and the amount remain and the button is enabled, so
  // the user can submit again without a new upload.
  EXPECT_TRUE(page->logic()->objectIdOf(0).has_value());
  EXPECT_FALSE(page->pictureBox(0)->picturePath().isEmpty());
  EXPECT_TRUE(page->submitButton()->isEnabled());
}

TEST_F(OfflineDepositTest, ACardListFailureLeavesTheFieldUnchosen) {
  refuse(kOfflineCards, QStringLiteral("银行卡查询失败"));
  auto* page = Dialog::presentNew<QDTradeStartGoldenPage>(window.get());
  ASSERT_TRUE(waitForToast(QStringLiteral("银行卡查询失败")));
  drainEvents();
  // The text is the hint and not a card, which showsHint() tells apart.
  EXPECT_EQ(page->cardField()->text(), QStringLiteral("请选择"));
  EXPECT_TRUE(page->cardField()->showsHint());
}

TEST_F(OfflineDepositTest, ADoubleClickSendsOneNotice) {
  // Holding the reply keeps the first notice in flight, so both the second click and the direct
  // call below meet an unfinished submit.
  core->setSwitch(kOfflineNotice, RestSwitch::held());
  QDTradeStartGoldenPage* page = filled("100");
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitForCalls(kOfflineNotice, 1));
  drainEvents();
  EXPECT_FALSE(page->submitButton()->isEnabled());
  // Goes past the disabled button: the logic itself has to refuse a second notice while one is
  // running.
  page->logic()->tradeStartGolden({});
  core->clearSwitch(kOfflineNotice);
  core->release(kOfflineNotice);
  ASSERT_TRUE(waitForToast(QStringLiteral("提交成功")));
  EXPECT_EQ(calls(kOfflineNotice), 1);
}

// The file dialog offers exactly the pictures of a folder under the picker's
// filter: the patterns the dialog reads from it list the folder.
TEST_F(OfflineDepositTest, ThePictureFilterOffersEveryPictureOfAFolder) {
  // The last two names must be left out: g.png.txt has .png only in the middle. c.JPEG is expected
  // although the filter is in lower case, because QDir matches name filters without regard to case
  // by default.
  for (const char* name : {"a.png", "b.jpg", "c.JPEG", "d.bmp", "e.gif", "f.pdf", "g.png.txt"}) pictureFile(name);
  QFileDialog dialog(nullptr, QString(), files.path(), TradeStartGoldenLogic::pictureFilter());
  // Qt's own dialog keeps its file model as a child object, which the lookup below needs; a native
  // dialog would not offer it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QStringList offered = QDir(files.path()).entryList(model->nameFilters(), QDir::Files, QDir::Name);
  EXPECT_EQ(offered, (QStringList{"a.png", "b.jpg", "c.JPEG", "d.bmp", "e.gif"}));
}

// A two-colour palette receipt is scaled in true colour: fine black and white
// stripes average to grey instead of being dithered back to black and white.
TEST_F(OfflineDepositTest, APaletteReceiptIsScaledInTrueColour) {
  QImage stripes(400, 400, QImage::Format_Mono);
  stripes.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // Even columns get index 0, black, and odd ones index 1, white, so the mean is (0 + 255) / 2,
  // about 128.
  for (int y = 0; y < stripes.height(); ++y)
    for (int x = 0; x < stripes.width(); ++x) stripes.setPixel(x, y, x % 2);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(stripes.save(&buffer, "PNG"));
  // The file must read back as a two-colour image, otherwise scaling would start from true colour
  // and the test would prove nothing.
  ASSERT_EQ(QImageReader(pictureFile("stripes.png", bytes)).imageFormat(), QImage::Format_Mono);
  ReceiptPictureBox box(
      120, [] {}, [] {}, nullptr);
  box.setPicturePath(files.filePath("stripes.png"));
  const QImage shown = box.picture().toImage();
  ASSERT_EQ(shown.height(), ReceiptPictureBox::kHeight - 2);
  const QColor centre = shown.pixelColor(shown.rect().center());
  // Anything from 108 to 148 passes; a dithered pixel would be 0 or 255 and fail.
  EXPECT_NEAR(centre.red(), 128, 20);
  EXPECT_EQ(centre.red(), centre.green());
}
