/*
 * Fills in the corporate bank card form and checks the validation messages, the request it hands
 * over and its size. Nothing is saved here: open() gives the logic a callback that stores each
 * request as JSON bytes in a list, together with the modify flag, and the tests compare those
 * bytes. An empty state opens the form for adding, while editing() prepares a filled card. Fields
 * are addressed by index in dialog order, from 0 for the account name to 5 for the bank address.
 */
#include "bank_card_fixture.h"

#include "support/text_entry.h"

#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_page.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

class CardOrganFormTest : public BankCardFixture {
 protected:
  void SetUp() override {
    BankCardFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
  }
  void TearDown() override {
    // The callback given to the logic captures this fixture, so the dialogs should be gone before
    // the fixture is.
    window.reset();
    BankCardFixture::TearDown();
  }
  MyCardOrganPopPage* open(const MyBankCardState& cards) {
    // Each request is serialized at once, which leaves the test with the exact bytes even after
    // the dialog has closed.
    auto* logic = new MyCardOrganPopLogic(cards, [this](const ReqOrganBankCard& r, bool isModify) {
      sent << r.toJson().toJson();
      sentModify = isModify;
    });
    auto* dialog = new MyCardOrganPopPage(window.get(), logic);
    dialog->present();
    return dialog;
  }
  static void type(MyCardOrganPopPage* dialog, int field, const QString& text) {
    InputFilterLineEdit* edit = dialog->field(field)->field();
    edit->setFocus();
    // Selecting everything makes the insert replace the old text; without it, a prefilled field
    // would get the new text added to its own.
    edit->selectAll();
    // Typed as an input method hands it over (key clicks carry ASCII only).
    edit->insert(text);
  }
  // Each field is filled, so a submit passes validation without any typing. Only the address
  // varies, for the tests on long and short ones.
  static MyBankCardState editing(const QString& address) {
    MyBankCardState cards;
    cards.isModify = true;
    BankListModel card;
    card.id = 31;
    card.bankAccount = QStringLiteral("演示机构");
    card.cardNoEdit = QStringLiteral("012875000123456");
    card.bankName = QStringLiteral("中国银行（香港）");
    card.swiftCode = QStringLiteral("BKCHHKHH");
    card.pathCode = QStringLiteral("012-875");
    card.bankAddress = address;
    cards.cardList = {card};
    cards.selectCard = card;
    return cards;
  }

  std::unique_ptr<QWidget> window;
  QList<QByteArray> sent;
  bool sentModify = false;
};

// Validation stops at the first empty field. With empty = 2 the first two fields are filled, field
// 2 holds two spaces and the rest are untouched, yet only the bank name is asked for. Even indexes
// try blanks, odd ones a field never typed into.
TEST_F(CardOrganFormTest, TheFirstEmptyFieldInDialogOrderIsReported) {
  const QStringList filled{"演示机构", "0123", "汇丰银行", "HSBCHKHH", "004", "香港中环"};
  const char* toastsByField[] = {"请输入银行账户名", "请输入银行账号",     "请输入银行名称",
                                 "请输入SWIFT代码",  "请输入汇款路径号码", "请输入银行地址"};
  for (int empty = 0; empty < MyCardOrganPopState::kFieldCount; ++empty) {
    QPointer<MyCardOrganPopPage> dialog = open(MyBankCardState());
    // Blanks count as empty; the fields after the empty one are left empty too.
    for (int i = 0; i < empty; ++i) type(dialog, i, filled.at(i));
    if (empty % 2 == 0) type(dialog, empty, "  ");
    // Clears the toasts of earlier rounds, so that exactly one message is compared.
    toasts.texts.clear();
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    EXPECT_EQ(toasts.texts, QStringList{toastsByField[empty]}) << empty;
    EXPECT_TRUE(sent.isEmpty());
    dialog->close();
    drainEvents();
  }
}

// Blanks are ignored only when deciding whether a field is empty: the spaces around the name are
// sent as typed. The account number travels as text, which is why "0123" keeps its zero.
TEST_F(CardOrganFormTest, AddingSendsTheTextsAsTypedWithANullId) {
  QPointer<MyCardOrganPopPage> dialog = open(MyBankCardState());
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "添加银行卡");
  const QStringList texts{" 演示机构 ", "0123", "汇丰银行", "HSBCHKHH", "004", "香港中环"};
  for (int i = 0; i < texts.size(); ++i) type(dialog, i, texts.at(i));
  EXPECT_EQ(dialog->field(1)->text(), "0123") << "the account number keeps its leading zero";
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_EQ(sent.size(), 1);
  // A byte for byte comparison, so the order of the keys and the explicit nulls for id and code
  // are part of what is checked.
  EXPECT_EQ(sent.first(),
            R"({"id":null,"bankUser":" 演示机构 ","bankAccount":"0123","bankName":"汇丰银行","swiftCode":"HSBCHKHH",)"
            R"("pathCode":"004","bankAddress":"香港中环","code":null})");
  EXPECT_FALSE(sentModify);
  EXPECT_TRUE(waitUntil([&] { return !dialog; }));
}

TEST_F(CardOrganFormTest, EditingSwapsTheKeysAndKeepsALongAddressWhole) {
  // Thirty characters are more than the 20 a user can enter. A stored address must not be cut to
  // that limit just because the form was opened and submitted.
  const QString address = QString(30, u'路');
  QPointer<MyCardOrganPopPage> dialog = open(editing(address));
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "修改银行卡");
  EXPECT_EQ(dialog->field(0)->text(), "演示机构");
  EXPECT_EQ(dialog->field(1)->text(), "012875000123456");
  EXPECT_EQ(dialog->field(5)->text(), address);
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_EQ(sent.size(), 1);
  // The id of the edited card goes out as the string "31", where adding sends null.
  EXPECT_EQ(sent.first(), QStringLiteral(R"({"id":"31","bankUser":"演示机构","bankAccount":"012875000123456",)"
                                         R"("bankName":"中国银行（香港）","swiftCode":"BKCHHKHH","pathCode":"012-875",)"
                                         R"("bankAddress":"%1","code":null})")
                              .arg(address)
                              .toUtf8());
  EXPECT_TRUE(sentModify);
}

// Every field takes 20 characters as the user sees them: an emoji as the
// 20th reaches the request whole however it is entered.
TEST_F(CardOrganFormTest, AnEmojiAsAFieldsLastCharacterIsSentWhole) {
  // Nineteen characters and the emoji make 20 as the user sees them but 21 UTF-16 units, since the
  // emoji takes two. Counting units would split or drop it; the "y" after it is the 21st character
  // and must be refused.
  const QString start(19, u'路');
  for (const TextEntry::Way way : TextEntry::kWays) {
    SCOPED_TRACE(TextEntry::name(way));
    // Each way of entering submits once, so the list is emptied for the size check to hold in the
    // next round.
    sent.clear();
    QPointer<MyCardOrganPopPage> dialog = open(MyBankCardState());
    const QStringList texts{"演示机构", "0123", "汇丰银行", "HSBCHKHH", "004"};
    for (int i = 0; i < texts.size(); ++i) type(dialog, i, texts.at(i));
    // The address comes last because submitting needs the other fields filled first.
    TextEntry::enter(dialog->field(5)->field(), start + QStringLiteral("😀y"), way);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().endsWith(QStringLiteral(R"("bankAddress":"%1😀","code":null})").arg(start).toUtf8()))
        << sent.first().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !dialog; }));
  }
}

TEST_F(CardOrganFormTest, ClosingByTheCrossSendsNothing) {
  // The form is complete, so a submit would have gone through; the empty list therefore shows that
  // the cross does not submit.
  QPointer<MyCardOrganPopPage> dialog = open(editing("a"));
  QTest::mouseClick(dialog->titleBar()->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !dialog; }));
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(CardOrganFormTest, WidthsFollowTheLanguage) {
  const struct {
    const char* locale;
    int dialog, field;
  } cases[] = {{"zh_CN", 360, 220}, {"en_US", 385, 245}};
  for (const auto& c : cases) {
    // The language is set before the dialog opens, so the form is built with it. English widens
    // both the dialog and its fields by 25 pixels: 360 to 385 and 220 to 245.
    Texts::setLocale(QString::fromLatin1(c.locale));
    QPointer<MyCardOrganPopPage> dialog = open(editing("香港中环德辅道中4-4A号"));
    EXPECT_EQ(dialog->panel()->width(), c.dialog) << c.locale;
    EXPECT_EQ(dialog->field(0)->field()->width(), c.field) << c.locale;
    render(dialog->panel(), QStringLiteral("organ-form-") + c.locale);
    dialog->close();
    drainEvents();
  }
}
