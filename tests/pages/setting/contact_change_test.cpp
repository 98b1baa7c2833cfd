// The e-mail and phone changes with the codes the broker issues, and the
// basic-information tab that shows their result.
#include "pages/setting/basic_info_page.h"
#include "pages/setting/modify_email_page.h"
#include "pages/setting/modify_phone_page.h"
#include "pages/setting/my_pop_country_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "setting_fixture.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/overlay/popup_layer.h"

#include <QListView>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Drives the e-mail and phone change dialogs by clicks against the in-process broker and checks
// what reaches it, what the toasts say and where the new value ends up. The usual path is to sign
// in, open a dialog, fetch a code through sendCode, enter it and confirm, then compare the last
// request, the session record and the stored user. The country pop, the countdown on the code
// button and the two masks have tests of their own. The paths are compared as endings of the
// recorded request paths. Time in the countdown test moves when the test advances the clock.
const QString kSendPath = QStringLiteral("FinanceAppAPI/user/sendMessage");
const QString kMailPath = QStringLiteral("FinanceAppAPI/users/modifyMail");
const QString kMobilePath = QStringLiteral("FinanceAppAPI/users/modifyMobile");
const QString kNewMail = QStringLiteral("newbox@example.com");

// Sets just the code and the name; the other fields of the entry keep their defaults.
RegisterEnumInfo country(const QString& code, const QString& name) {
  RegisterEnumInfo info;
  info.countryCode = code;
  info.name = name;
  return info;
}

class ContactChangeTest : public SettingFixture {
 protected:
  void SetUp() override {
    SettingFixture::SetUp();
    window.resize(1000, 700);
    window.show();
  }
  void TearDown() override {
    // The country source and the toast manager are shared by the whole process and outlive a test,
    // so both are reset here. Otherwise a list or an open pop of one test would reach the next.
    ModifyPhoneLogic::setCountrySource({});
    PopToastManager::instance().dismiss();
    SettingFixture::TearDown();
  }

  // Asks for a code with the form's button and answers the code the broker issued.
  QString sendCode(QPushButton* button, const QString& address) {
    // Counting before the click makes the wait ask for one request more than there were, so a
    // second code in the same test is not satisfied by the first one's request. Without an issued
    // code the result is an empty string, which callers can test for.
    const int before = requestsTo(kSendPath);
    click(button);
    EXPECT_TRUE(awaitRequests(kSendPath, before + 1));
    return mailedCode(address).value_or(QString());
  }

  QWidget window;
};

TEST_F(ContactChangeTest, MailChecksComeBeforeAnyRequest) {
  signIn();
  ModifyEmailPage* page = ModifyEmail::modifyEmailDialog(&window);
  // Both buttons validate the address first, so one round gives the same notice twice. "a@b" is
  // refused too, although it has text on both sides of the at sign.
  for (const QString& bad : {QString(), QStringLiteral("abc"), QStringLiteral("a@b")}) {
    toast.texts.clear();
    page->mailField()->setText(bad);
    page->codeField()->setText(QString());
    click(page->confirmButton());
    click(page->codeButton());
    EXPECT_EQ(toast.texts, QStringList(2, "请输入正确的邮箱格式")) << bad.toStdString();
  }
  toast.texts.clear();
  page->mailField()->setText(kNewMail);
  click(page->confirmButton());
  EXPECT_EQ(toast.texts, QStringList{"请输入验证码"});
  // A request sent by mistake gets the chance to arrive before the zero counts are read.
  drainEvents();
  EXPECT_EQ(requestsTo(kSendPath), 0);
  EXPECT_EQ(requestsTo(kMailPath), 0);
}

TEST_F(ContactChangeTest, MailChangeShowsAtOnceButIsNotStored) {
  signIn();
  SettingDialog* settings = SettingDialog::open(&window);
  drainEvents();
  auto* basic = dynamic_cast<BasicInfoPage*>(settings->headline()->currentTab());
  ASSERT_NE(basic, nullptr);
  click(basic->emailButton());
  // The two dialogs are the settings and the form opened over them; the newest is last in the
  // list.
  ASSERT_TRUE(waitUntil([] { return Dialog::openDialogs().size() == 2; }));
  auto* page = dynamic_cast<ModifyEmailPage*>(Dialog::openDialogs().last());
  ASSERT_NE(page, nullptr);
  page->mailField()->setText(kNewMail);
  const QString code = sendCode(page->codeButton(), kNewMail);
  ASSERT_FALSE(code.isEmpty());
  EXPECT_EQ(lastTo(kSendPath)->params.value("email").toString(), kNewMail);
  page->codeField()->setText(code);
  click(page->confirmButton());
  ASSERT_TRUE(awaitRequests(kMailPath));
  EXPECT_EQ(toast.texts.last(), "邮箱修改成功");
  // The pointer is merely compared, not followed, so this holds even if closing has already
  // deleted the page.
  EXPECT_FALSE(Dialog::openDialogs().contains(page));
  ASSERT_TRUE(waitUntil([&] { return basic->emailBox()->text() == "n****x@example.com"; }));
  // The new address lives in the session record alone: the database and the preferences keep the
  // old one after a successful change.
  EXPECT_EQ(session.user.mail, kNewMail);
  EXPECT_EQ(storedUser().mail, kMail);
  EXPECT_EQ(SharedPrefs::getString("email"), kMail);

  // The phone change that follows sends its code to the new address.
  click(basic->phoneButton());
  ASSERT_TRUE(waitUntil([] { return Dialog::openDialogs().size() == 2; }));
  auto* phone = dynamic_cast<ModifyPhonePage*>(Dialog::openDialogs().last());
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->mailBox()->text(), "n****x@example.com");
  sendCode(phone->codeButton(), kNewMail);
  EXPECT_EQ(lastTo(kSendPath)->params.value("email").toString(), kNewMail);
}

TEST_F(ContactChangeTest, PhoneChecksComeInOrderAndTheCodeNeedsNoNumber) {
  signIn();
  ModifyPhonePage* page = ModifyPhone::modifyPhoneDialog(&window);
  // With both fields empty the missing code is reported first; once a code is entered, the missing
  // number is. Neither click may send a request.
  click(page->confirmButton());
  page->codeField()->setText("123456");
  click(page->confirmButton());
  EXPECT_EQ(toast.texts, (QStringList{"请输入验证码", "请输入新手机号"}));
  EXPECT_EQ(requestsTo(kMobilePath), 0);
  // The code goes to the signed-in user's mail address, so it can be fetched while the number
  // field is still empty.
  EXPECT_FALSE(sendCode(page->codeButton(), kMail).isEmpty());
  EXPECT_EQ(lastTo(kSendPath)->params.value("email").toString(), kMail);
}

TEST_F(ContactChangeTest, PhoneChangeSendsTheCountryAndStoresTheMaskedNumber) {
  struct Case {
    QString number, mask;
  };
  // Eleven digits keep the first three and the last four, eight keep the first and the last. The
  // second number and its mask equal what signIn stores, so in that round it is the country code,
  // going from 852 to 1, that shows the change was written.
  const Case cases[] = {{"13812345678", "138****5678"}, {"61234567", "6****7"}};
  ModifyPhoneLogic::setCountrySource([] {
    return QList<RegisterEnumInfo>{country("852", "中国香港"), country("1", "美国")};
  });
  for (const Case& c : cases) {
    signIn();
    SettingDialog* settings = SettingDialog::open(&window);
    drainEvents();
    auto* basic = dynamic_cast<BasicInfoPage*>(settings->headline()->currentTab());
    ModifyPhonePage* page = ModifyPhone::modifyPhoneDialog(&window);
    // The box starts at +86 although the stored user has 852 and the source offers no 86.
    EXPECT_EQ(page->areaBox()->text(), "(+86) 中国");
    click(page->areaBox());
    // The static_cast is unchecked: it relies on the click having put a PopupLayer up as the
    // current entry. The dynamic_cast then verifies the panel inside it.
    auto* pop =
        dynamic_cast<MyPopCountryPage*>(static_cast<PopupLayer*>(PopToastManager::instance().currentEntry())->panel());
    ASSERT_NE(pop, nullptr);
    const QModelIndex second = pop->list()->model()->index(1, 0);
    // An item view takes its mouse events on the viewport, and visualRect is given in the
    // viewport's coordinates, so the click must go there.
    QTest::mouseClick(pop->list()->viewport(), Qt::LeftButton, {}, pop->list()->visualRect(second).center());
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShowing());
    EXPECT_EQ(page->areaBox()->text(), "(+1) 美国");
    page->codeField()->setText(sendCode(page->codeButton(), kMail));
    QTest::keyClicks(page->mobileField(), c.number + " x");  // only digits stay
    EXPECT_EQ(page->mobileField()->text(), c.number);
    click(page->confirmButton());
    ASSERT_TRUE(awaitRequests(kMobilePath));
    EXPECT_EQ(lastTo(kMobilePath)->params.value("mobileType").toString(), "1");
    EXPECT_EQ(toast.texts.last(), "手机号修改成功");
    // Unlike a new e-mail address, a new phone number is written to the database, as plain digits,
    // mask and country code.
    const DBUser stored = storedUser();
    EXPECT_EQ(stored.mobile, c.number);
    EXPECT_EQ(stored.mobileNo, c.mask);
    EXPECT_EQ(stored.mobileType, "1");
    ASSERT_TRUE(waitUntil([&] { return basic->phoneBox()->text() == c.mask; }));
    settings->close();
    drainEvents();
  }
}

TEST_F(ContactChangeTest, CountryPopSizeFollowsTheList) {
  signIn();
  struct Case {
    int entries;
    bool pop;
  };
  const Case cases[] = {{0, false}, {3, true}, {15, true}, {16, true}, {40, true}};
  for (const Case& c : cases) {
    QList<RegisterEnumInfo> list;
    for (int i = 0; i < c.entries; ++i) list << country(QString::number(i + 1), QStringLiteral("国%1").arg(i));
    // The list is captured by value because the source stays installed after this round's variable
    // is gone.
    ModifyPhoneLogic::setCountrySource([list] { return list; });
    ModifyPhonePage* page = ModifyPhone::modifyPhoneDialog(&window);
    page->resize(window.size());
    drainEvents();
    click(page->areaBox());
    EXPECT_EQ(PopToastManager::instance().isShowing(), c.pop);
    if (c.pop) {
      auto* layer = static_cast<PopupLayer*>(PopToastManager::instance().currentEntry());
      // Rows are 20 px high and the pop stops growing at 300: 3 entries give 60, 15 give 300, and
      // 16 or 40 stay at 300. An empty list opens no pop at all.
      const int expected = c.entries >= 16 ? 300 : c.entries * 20;
      EXPECT_EQ(layer->panel()->height(), expected) << c.entries;
      EXPECT_EQ(layer->panel()->width(), 225);
      const QPoint box = page->areaBox()->mapTo(page, QPoint(0, 0));
      EXPECT_EQ(layer->panel()->geometry().topLeft(), box + QPoint(0, 26));
      // A short list shows all its rows without scrolling.
      auto* pop = dynamic_cast<MyPopCountryPage*>(layer->panel());
      ASSERT_NE(pop, nullptr);
      drainEvents();
      // Fifteen rows fill the 300 px exactly, so the scroll bar first appears with the sixteenth.
      EXPECT_EQ(pop->list()->verticalScrollBar()->isVisible(), c.entries > 15) << c.entries;
    }
    // The manager is shared by the rounds, so the pop has to go before the next round asks whether
    // one is showing.
    PopToastManager::instance().dismiss();
    page->close();
    drainEvents();
  }
}

TEST_F(ContactChangeTest, CodeButtonCountsDownAndStartsAfreshAfterClosing) {
  signIn();
  ModifyPhonePage* page = ModifyPhone::modifyPhoneDialog(&window);
  QPushButton* button = page->codeButton();
  click(button);
  EXPECT_FALSE(button->isEnabled());  // off while the request runs
  ASSERT_TRUE(awaitRequests(kSendPath));
  EXPECT_EQ(toast.texts.last(), "验证码已发送至您的邮箱");
  EXPECT_FALSE(button->isEnabled());
  // The label changes with the first tick, not when the reply arrives: it reads 59S after one
  // second, 1S after 59, and is back to the plain text, enabled, after 60.
  EXPECT_EQ(button->text(), "获取验证码");
  clock.advance(1000);
  EXPECT_EQ(button->text(), "59S");
  clock.advance(58000);
  EXPECT_EQ(button->text(), "1S");
  EXPECT_FALSE(button->isEnabled());
  clock.advance(1000);
  EXPECT_EQ(button->text(), "获取验证码");
  EXPECT_TRUE(button->isEnabled());

  click(button);
  ASSERT_TRUE(awaitRequests(kSendPath, 2));
  clock.advance(5000);
  EXPECT_EQ(button->text(), "55S");
  click(page->titleBar()->closeButton());
  drainEvents();
  // Closing in the middle of the countdown, at 55S, must stop its timer; a dialog opened
  // afterwards carries nothing over.
  EXPECT_EQ(clock.activeTimers(), 0);
  ModifyPhonePage* again = ModifyPhone::modifyPhoneDialog(&window);
  EXPECT_TRUE(again->codeButton()->isEnabled());
  EXPECT_EQ(again->codeButton()->text(), "获取验证码");
}

TEST_F(ContactChangeTest, FailedCodeRequestEnablesTheButtonAgain) {
  signIn();
  // The broker answers this path with a failure, whose message becomes the toast. No countdown may
  // start, or the user would have to wait before trying again.
  core->setSwitch(kSendPath, RestSwitch::failure("1001", "发送太频繁"));
  ModifyEmailPage* page = ModifyEmail::modifyEmailDialog(&window);
  page->mailField()->setText(kNewMail);
  click(page->codeButton());
  ASSERT_TRUE(awaitRequests(kSendPath));
  EXPECT_EQ(toast.texts, QStringList{"发送太频繁"});
  EXPECT_TRUE(page->codeButton()->isEnabled());
  EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(ContactMasks, MaskedNumbersAndAddresses) {
  const std::pair<QString, QString> mobiles[] = {
      {"13812345678", "138****5678"}, {"138123456789", "138****6789"}, {"61234567", "6****7"}, {"5", "5****5"}};
  for (const auto& [number, mask] : mobiles) EXPECT_EQ(ModifyPhoneLogic::maskMobile(number), mask);
  const std::pair<QString, QString> mails[] = {
      {"newbox@example.com", "n****x@example.com"}, {"ab@c.io", "a****b@c.io"}, {"a@c.io", "a****a@c.io"}};
  for (const auto& [mail, mask] : mails) EXPECT_EQ(ModifyEmailLogic::maskMail(mail), mask);
}

}  // namespace
