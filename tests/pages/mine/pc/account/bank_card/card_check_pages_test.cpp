/*
 * Opens the read-only card check dialogs over a shown window and compares their rows, sizes and
 * area lookups with expected values. For personal cards a test builds a MyBankCardState, open()
 * hands it to a CardCheckPopLogic with two countries, and the page is read back row by row through
 * its titles. The area lookup is answered by the tree registered in SetUp, so a test must wait for
 * the reply to reach the state before it reads the area rows. The corporate page takes the card
 * directly and needs no lookup.
 */
#include "bank_card_fixture.h"

#include "pages/mine/pc/account/bank_card/card_check/card_check_pages.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pop_logic.h"
#include "widgets/form/field_disable_page.h"

#include <QJsonArray>
#include <QPointer>

namespace {

const QString kCheckAreaPath = QStringLiteral("Customer/user/queryAreaList");

RegisterEnumInfo checkCountry(qint64 id, const QString& name) {
  RegisterEnumInfo e;
  e.id = id;
  e.name = name;
  return e;
}

// Builds a state whose single card is both listed and selected. isOtherBank is taken from the card
// itself, so the flag cannot disagree with the card it describes.
MyBankCardState checkCards(const QString& bankCode, const QString& country, const QString& province,
                           const QString& city) {
  BankListModel card;
  card.id = 5;
  card.cardNoEdit = QStringLiteral("6217856000125678");
  card.bankName = QStringLiteral("中国银行（香港）");
  card.bankCode = bankCode;
  card.country = country;
  card.province = province;
  card.city = city;
  // For "QTYH" the branch name is a text of several lines, the kind shown in the details block;
  // other codes get a plain branch name.
  card.branchName = bankCode == "QTYH" ? QStringLiteral("Beneficiary's Name/账户名：X\nSwift Code/Swift代码：Y")
                                       : QStringLiteral("北京西单支行");
  MyBankCardState cards;
  cards.realName = QStringLiteral("陈示例");
  cards.cardList = {card};
  cards.selectCard = card;
  cards.isOtherBank = card.isOtherBank();
  return cards;
}

}  // namespace

class CardCheckPagesTest : public BankCardFixture {
 protected:
  void SetUp() override {
    BankCardFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
    // The tree holds one province, 110000, with one city, 110100, under the same label. Ids such
    // as 990000 and 990100 are therefore known to miss. The answer has to be registered before a
    // dialog opens and asks for it.
    answer(kCheckAreaPath,
           QJsonArray{QJsonObject{{"label", "北京市"},
                                  {"value", 110000},
                                  {"children", QJsonArray{QJsonObject{{"label", "北京市"}, {"value", 110100}}}}}});
  }
  void TearDown() override {
    // The window goes before the base fixture, so the dialogs given to it are not left over while
    // the fixture is being taken down.
    window.reset();
    BankCardFixture::TearDown();
  }
  // Presents the page and returns a plain pointer. Callers keep it in a QPointer, because closing
  // a page can delete it.
  CardCheckPopPage* open(const MyBankCardState& cards, bool hideCardBank) {
    auto* dialog = new CardCheckPopPage(
        window.get(),
        new CardCheckPopLogic(cards, {checkCountry(1, "中国大陆"), checkCountry(2, "中国香港")}, hideCardBank));
    dialog->present();
    return dialog;
  }
  static QStringList titles(const CardCheckPopPage* page) {
    QStringList out;
    for (const FieldDisablePage* row : page->rows()) out << row->title();
    return out;
  }
  std::unique_ptr<QWidget> window;
};

// Separates the id that is looked up from the name that is shown. An empty country gives id 1 and
// its name, "7" is looked up as 7 with no name, and "HK" falls back to id 1 but still shows no
// name. With province 990000 the city stays empty too, although 110100 exists in the tree.
TEST_F(CardCheckPagesTest, AListedBankCardShowsItsAreaLookedUp) {
  const struct {
    const char* what;
    QString country, province, city;
    QString shownCountry, shownProvince, shownCity;
    QByteArray lookup;
  } cases[] = {
      {"empty country", "", "110000", "110100", "中国大陆", "北京市", "北京市", R"({"id":"1"})"},
      {"known country", "2", "110000", "110100", "中国香港", "北京市", "北京市", R"({"id":"2"})"},
      {"unknown country", "7", "110000", "110100", "", "北京市", "北京市", R"({"id":"7"})"},
      {"not a number", "HK", "110000", "110100", "", "北京市", "北京市", R"({"id":"1"})"},
      {"province missing", "1", "990000", "110100", "中国大陆", "", "", R"({"id":"1"})"},
      {"city missing", "1", "110000", "990100", "中国大陆", "北京市", "", R"({"id":"1"})"},
  };
  for (const auto& c : cases) {
    // Calls add up over the cases, so each one waits for one more than it started with; a fixed
    // count would be met by an earlier case.
    const int before = calls(kCheckAreaPath);
    QPointer<CardCheckPopPage> page = open(checkCards("012", c.country, c.province, c.city), false);
    ASSERT_TRUE(waitForCalls(kCheckAreaPath, before + 1)) << c.what;
    // A recorded call does not mean that the reply has been applied. The province and city names
    // can be resolved only once the list is in the state.
    ASSERT_TRUE(waitUntil([&] { return !page->logic()->state()->provinceList.isEmpty(); })) << c.what;
    EXPECT_EQ(body(kCheckAreaPath).toJson(), c.lookup) << c.what;
    EXPECT_EQ(titles(page), (QStringList{"姓名", "卡号/账号", "开户行", "国家/地区", "开户省", "开户市", "开户支行"}))
        << c.what;
    EXPECT_EQ(page->row("国家/地区")->value(), c.shownCountry) << c.what;
    EXPECT_EQ(page->row("开户省")->value(), c.shownProvince) << c.what;
    EXPECT_EQ(page->row("开户市")->value(), c.shownCity) << c.what;
    EXPECT_EQ(page->row("国家/地区")->height(), 30);
    EXPECT_EQ(page->row("开户省")->height(), 28);
    if (QString(c.what) == "empty country") render(page->panel(), "check-listed");
    page->close();
    // Lets the closing finish before the next case opens its own dialog on the same window.
    drainEvents();
  }
}

// The bank row depends on hideCardBank alone, while the details block appears in all three cases.
// A listed bank such as "012" therefore takes the details shape as soon as the list is hidden.
TEST_F(CardCheckPagesTest, OtherBankCardsAndEveryCardOfThisBuildShowTheirDetailsWithoutALookup) {
  const struct {
    const char* what;
    QString bankCode;
    bool hideCardBank;
    QStringList rows;
  } cases[] = {
      {"other bank, list in use", "QTYH", false, {"姓名", "卡号/账号", "开户行"}},
      {"other bank, list hidden", "QTYH", true, {"姓名", "卡号/账号"}},
      {"listed bank, list hidden", "012", true, {"姓名", "卡号/账号"}},
  };
  for (const auto& c : cases) {
    QPointer<CardCheckPopPage> page = open(checkCards(c.bankCode, "1", "110000", "110100"), c.hideCardBank);
    // There is no reply to wait for here, so pending events are run to give an unwanted lookup the
    // chance to be counted at the end.
    drainEvents();
    EXPECT_EQ(titles(page), c.rows) << c.what;
    ASSERT_TRUE(page->detailsBlock()) << c.what;
    EXPECT_EQ(page->detailsBlock()->height(), 150);
    EXPECT_FALSE(page->detailsText().isEmpty());
    if (c.hideCardBank && c.bankCode == "QTYH") render(page->panel(), "check-other");
    page->close();
    drainEvents();
  }
  EXPECT_EQ(calls(kCheckAreaPath), 0);
}

TEST_F(CardCheckPagesTest, TheCorporateViewShowsTheSixFieldsOfTheCard) {
  BankListModel card;
  card.bankAccount = QStringLiteral("示例企业");
  card.cardNoEdit = QStringLiteral("003447000555002");
  card.bankName = QStringLiteral("渣打银行");
  card.swiftCode = QStringLiteral("SCBLHKHH");
  card.pathCode = QStringLiteral("003-447");
  card.bankAddress = QStringLiteral("香港中环德辅道中4-4A号");
  card.country = QStringLiteral("1");
  QPointer<CardCheckOrganPage> page = new CardCheckOrganPage(window.get(), card);
  page->present();
  QStringList shown;
  // Title and value are joined so that one comparison covers the order, the labels and the
  // contents. The card's country is set but has no row.
  for (const FieldDisablePage* row : page->rows()) shown << row->title() + "=" + row->value();
  EXPECT_EQ(shown, (QStringList{"银行账户名=示例企业", "银行账号=003447000555002", "银行名称=渣打银行",
                                "SWIFT代码=SCBLHKHH", "汇款路径号码=003-447", "银行地址=香港中环德辅道中4-4A号"}));
  EXPECT_EQ(page->panel()->size(), QSize(360, 410));
  render(page->panel(), "check-organ");
  page->close();
}
