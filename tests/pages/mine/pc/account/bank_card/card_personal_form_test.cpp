/*
 * Exercises the personal bank card form, both through its logic alone and through the dialog with
 * taps and typing. The form has two shapes: a details box for other banks, and rows for country,
 * province, city and branch for listed banks; the switch, the mode and the bank code decide which
 * one opens. Choices come from popup lists held by the shared PopToastManager, and provinces
 * arrive from an area request. A valid submit ends in a callback that stores the request as JSON,
 * so tests compare what would be saved.
 */
#include "bank_card_fixture.h"

#include "support/text_entry.h"

#include "pages/mine/pc/account/bank_card/card_form/card_pick_panel.h"
#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_page.h"
#include "utils/common/grapheme_text.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/chooser_box.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

const QString kCardAreaPath = QStringLiteral("Customer/user/queryAreaList");

RegisterEnumInfo enumEntry(qint64 id, const QString& name, const QString& code = {}) {
  RegisterEnumInfo e;
  e.id = id;
  e.name = name;
  e.code = code;
  return e;
}

// Tests choose by position: index 0 is a listed bank and index 2 is the "QTYH" entry that switches
// the form to its details shape.
QList<RegisterEnumInfo> formBanks() {
  return {enumEntry(200, "中国银行（香港）", "012"), enumEntry(201, "汇丰银行", "004"),
          enumEntry(206, "其他银行", "QTYH")};
}

QList<RegisterEnumInfo> formCountries() { return {enumEntry(1, "中国大陆"), enumEntry(2, "中国香港")}; }

// Country, province and city are stored as ids in text form. 110000 and 110100 match the area
// trees used below, so an edited card can be resolved to names.
BankListModel formCard(const QString& bankCode, const QString& country = "1") {
  BankListModel card;
  card.id = 17;
  card.cardNoEdit = QStringLiteral("6217856000125678");
  card.bankName = QStringLiteral("中国银行（香港）");
  card.bankCode = bankCode;
  card.country = country;
  card.province = QStringLiteral("110000");
  card.city = QStringLiteral("110100");
  card.branchName = QStringLiteral("北京西单支行");
  return card;
}

// The card is present even when isModify is false, which lets tests check that adding does not
// take over its number or bank code.
MyBankCardState formCards(bool isModify, const BankListModel& card = formCard("012")) {
  MyBankCardState cards;
  cards.realName = QStringLiteral("陈示例");
  cards.isModify = isModify;
  cards.cardList = {card};
  cards.selectCard = card;
  cards.isOtherBank = card.isOtherBank();
  return cards;
}

// The value is written as a JSON number. The malformed reply further down differs in just that
// point, with the value given as a string.
QJsonObject areaNode(const QString& label, qint64 value, const QJsonArray& children = {}) {
  return QJsonObject{{"label", label}, {"value", value}, {"children", children}};
}

}  // namespace

class CardPersonalFormTest : public BankCardFixture {
 protected:
  void SetUp() override {
    BankCardFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
  }
  void TearDown() override {
    // The popup manager is shared by the whole process and outlives a test. An open list is
    // dismissed before the window under it goes, so it cannot leak into the next test.
    PopToastManager::instance().dismiss();
    window.reset();
    BankCardFixture::TearDown();
  }
  MyCardPopPage* open(const MyBankCardState& cards, bool hideCardBank) {
    // The callback ignores the modify flag and keeps only the serialized request.
    auto* logic = new MyCardPopLogic(cards, formBanks(), formCountries(), hideCardBank,
                                     [this](const ReqBankCard& r, bool) { sent << r.toJson().toJson(); });
    auto* dialog = new MyCardPopPage(window.get(), logic);
    dialog->present();
    return dialog;
  }
  static void typeInto(InputFilterLineEdit* edit, const QString& text) {
    edit->setFocus();
    // Replaces what the field holds, which matters for edited cards whose fields open filled.
    edit->selectAll();
    // Typed as an input method hands it over (key clicks carry ASCII only).
    edit->insert(text);
  }
  QListView* openList() {
    // Gives null while no popup is showing, so the same call serves as a wait condition for lists
    // that open after a request.
    QWidget* entry = PopToastManager::instance().currentEntry();
    return entry ? entry->findChild<QListView*>() : nullptr;
  }
  // Taps row `row` of the open list and waits for the choice to arrive.
  void pick(int row) {
    QListView* list = openList();
    // A failed assertion leaves only this helper, and the calling test runs on; its next check
    // then reports the missing choice.
    ASSERT_TRUE(list);
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    ASSERT_TRUE(waitUntil([] { return !PopToastManager::instance().isShowing(); }));
  }

  std::unique_ptr<QWidget> window;
  QList<QByteArray> sent;
};

// With the list hidden the details shape is used in each case, but an edited "012" card keeps its
// code and shows its branch name as details. When adding, the card's own "012" is ignored: the
// code starts as "QTYH" or empty. Details stay empty only for a listed card edited with the list
// in use.
TEST_F(CardPersonalFormTest, TheOpeningStateFollowsTheCaseAndTheSwitch) {
  const struct {
    const char* what;
    bool isModify;
    QString bankCode;
    bool hideCardBank;
    bool otherShape;
    QString code, details, branchName;
  } cases[] = {
      {"add, bank list hidden", false, "012", true, true, "QTYH", MyCardPopLogic::detailTemplate(), "其他银行"},
      {"add, bank list in use", false, "012", false, false, "", MyCardPopLogic::detailTemplate(), ""},
      {"edit other bank, hidden", true, "QTYH", true, true, "QTYH", "北京西单支行", "北京西单支行"},
      {"edit other bank, in use", true, "QTYH", false, true, "QTYH", "北京西单支行", "北京西单支行"},
      {"edit listed bank, hidden", true, "012", true, true, "012", "北京西单支行", "北京西单支行"},
      {"edit listed bank, in use", true, "012", false, false, "012", "", "北京西单支行"},
  };
  for (const auto& c : cases) {
    // The logic is tested without a dialog, and the empty callback is enough because nothing is
    // submitted.
    MyCardPopLogic logic(formCards(c.isModify, formCard(c.bankCode)), formBanks(), formCountries(), c.hideCardBank, {});
    const MyCardPopState* s = logic.state();
    EXPECT_EQ(s->isOtherBank, c.otherShape) << c.what;
    EXPECT_EQ(s->bankCode, c.code) << c.what;
    EXPECT_EQ(s->detailText, c.details) << c.what;
    EXPECT_EQ(s->kfBankName, c.branchName) << c.what;
    EXPECT_EQ(s->cardNumber, c.isModify ? "6217856000125678" : "") << c.what;
    // The chosen flags start false even for an edited card that already has an area, which is why
    // a listed card asks for its country again on submit.
    EXPECT_FALSE(s->countryChosen || s->provinceChosen || s->cityChosen) << c.what;
  }
  // Four line breaks and none at the end make five lines.
  EXPECT_EQ(MyCardPopLogic::detailTemplate().count('\n'), 4);
  EXPECT_FALSE(MyCardPopLogic::detailTemplate().endsWith('\n'));

  // Countries: empty text is 1 and "中国大陆", an unknown id or a non-number shows empty.
  EXPECT_EQ(MyCardPopLogic::countryOf("", formCountries()), std::make_pair(qint64(1), QString("中国大陆")));
  EXPECT_EQ(MyCardPopLogic::countryOf("2", formCountries()), std::make_pair(qint64(2), QString("中国香港")));
  EXPECT_EQ(MyCardPopLogic::countryOf("9", formCountries()), std::make_pair(qint64(9), QString()));
  EXPECT_EQ(MyCardPopLogic::countryOf("HK", formCountries()), std::make_pair(qint64(1), QString()));
}

TEST_F(CardPersonalFormTest, AddingInThisBuildSendsTheOtherBankWithNulls) {
  QPointer<MyCardPopPage> dialog = open(formCards(false), true);
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "添加银行卡");
  // The two absences differ: the bank row is not created at all, while the rows for listed banks
  // exist but are hidden.
  EXPECT_FALSE(dialog->bankRow());
  EXPECT_EQ(dialog->nameRow()->value(), "陈示例");
  EXPECT_TRUE(dialog->detailsBox()->isVisible());
  EXPECT_FALSE(dialog->listedBankRows()->isVisible());
  EXPECT_EQ(dialog->detailsBox()->editor()->toPlainText(), MyCardPopLogic::detailTemplate());
  render(dialog->panel(), "personal-form-add");

  // The first submit fails on the empty number and must leave the dialog open, since the same
  // dialog is used for the second.
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  EXPECT_EQ(toasts.texts, QStringList{"请输入卡号/账号"});
  typeInto(dialog->numberField()->field(), "0123");
  EXPECT_EQ(dialog->numberField()->text(), "0123");
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_EQ(sent.size(), 1);
  // The details box still shows the template, yet branchName is "其他银行": untouched details leave
  // the name set on opening in place, so the template itself is never sent here.
  EXPECT_EQ(sent.first(), R"({"id":null,"cardNo":"0123","bankCode":"QTYH","branchName":"其他银行","country":null,)"
                          R"("province":null,"city":null,"code":null})");
  EXPECT_TRUE(waitUntil([&] { return !dialog; }));
}

// The edited card already has a number, so when the details are overwritten with blanks, the
// details are the first thing the submit complains about.
TEST_F(CardPersonalFormTest, TheDetailsBoxIsHighlightedUntilAnotherTapOrTheSubmit) {
  QPointer<MyCardPopPage> dialog = open(formCards(true, formCard("QTYH")), true);
  MyBankOtherPage* details = dialog->detailsBox();
  EXPECT_EQ(details->editor()->toPlainText(), "北京西单支行");
  QTest::mouseClick(details->editor()->viewport(), Qt::LeftButton);
  EXPECT_TRUE(details->highlighted());
  // A tap on another field has to end the highlight, so the box watches for more than its own
  // clicks.
  QTest::mouseClick(dialog->numberField()->field(), Qt::LeftButton);
  EXPECT_FALSE(details->highlighted());
  QTest::mouseClick(details->editor()->viewport(), Qt::LeftButton);
  // Selecting the text first makes the typed spaces replace it, leaving a box that is filled but
  // blank.
  details->editor()->selectAll();
  QTest::keyClicks(details->editor(), "   ");
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  EXPECT_FALSE(details->highlighted());
  EXPECT_EQ(toasts.texts, QStringList{"请输入详细信息"});
  dialog->close();
}

// The details take 300 characters as the user sees them: 300 emoji fit
// (600 UTF-16 units), a character more does not, however it is entered.
TEST_F(CardPersonalFormTest, TheDetailsBoxCountsCharactersAsTheUserSeesThem) {
  const QString full = QStringLiteral("😀").repeated(MyBankOtherPage::kMaxLength);
  for (const TextEntry::Way way : TextEntry::kWays) {
    SCOPED_TRACE(TextEntry::name(way));
    QPointer<MyCardPopPage> dialog = open(formCards(true, formCard("QTYH")), true);
    QPlainTextEdit* editor = dialog->detailsBox()->editor();
    // Removes the details of the edited card; they would otherwise use up part of the 300
    // characters.
    editor->clear();
    TextEntry::enter(editor, full, way);
    EXPECT_EQ(editor->toPlainText(), full);
    // The box is exactly full at this point, so even one plain letter must change nothing, and it
    // must not push out an emoji either.
    TextEntry::enter(editor, QStringLiteral("x"), way);
    EXPECT_EQ(editor->toPlainText(), full);
    dialog->close();
    drainEvents();
  }
}

// The details bound units too: however a paste of 300 letters under 3,332
// marks each (a million units) arrives, each letter keeps a few units and the
// box at most 300 such, the request the form builds carries no more, and the
// next key is taken as usual; an edited card's details from the server show
// as far as that reaches.
TEST_F(CardPersonalFormTest, TheDetailsKeepAFewUnitsACharacter) {
  const qsizetype most = GraphemeText::kMaxUnitsPerCharacter;
  // Each letter followed by its combining marks is one visible character. heavy(300, 3332) is 300
  // characters but 300 * 3333 = 999,900 units, so a limit on characters alone would let it all in.
  const auto heavy = [](int letters, int marks) { return (u'b' + QString(marks, QChar(0x0301))).repeated(letters); };
  // The letter and most - 1 marks come to exactly the permitted units, so the cut must keep the
  // front of the character and drop only the marks beyond.
  const QString firstKept = u'b' + QString(most - 1, QChar(0x0301));
  // Checks the fitted text in three ways: the first character is cut at the limit, the total stays
  // within 300 times that limit, and fitting it once more removes nothing.
  const auto expectFitted = [&](const QString& kept) {
    EXPECT_TRUE(kept.startsWith(firstKept));
    EXPECT_LE(kept.size(), MyBankOtherPage::kMaxLength * most);
    EXPECT_EQ(GraphemeText::fitted(kept, 0, kept.size()).text.size(), kept.size())
        << "every character within " << most << " units";
  };
  for (const TextEntry::Way way : TextEntry::kWays) {
    SCOPED_TRACE(TextEntry::name(way));
    QPointer<MyCardPopPage> dialog = open(formCards(false), true);
    QPlainTextEdit* editor = dialog->detailsBox()->editor();
    editor->clear();
    // Typed, each mark is a key of its own: a few hundred make the case.
    const bool typed = way == TextEntry::Way::Typed;
    // The typed variant has ten characters of 41 units, 410 keys in all, enough to pass the limit
    // per character but far from filling the box.
    TextEntry::enter(editor, typed ? heavy(10, 40) : heavy(MyBankOtherPage::kMaxLength, 3332), way);
    const QString kept = editor->toPlainText();
    expectFitted(kept);
    render(dialog->panel(), QStringLiteral("personal-form-heavy-details-") + TextEntry::name(way));
    // Whether the next key fits depends on how many characters arrived: a box with 300 must refuse
    // the "x", and one with ten must append it.
    const bool full = GraphemeText::count(kept) == MyBankOtherPage::kMaxLength;
    TextEntry::enter(editor, QStringLiteral("x"), TextEntry::Way::Typed);
    // Compared inside EXPECT_TRUE so that a failure prints a size and not the huge texts.
    EXPECT_TRUE(editor->toPlainText() == (full ? kept : kept + u'x')) << editor->toPlainText().size();
    typeInto(dialog->numberField()->field(), "0123");
    // Read before the submit, because the dialog may be deleted afterwards.
    const QString shown = editor->toPlainText();
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    // takeFirst also empties the list, which keeps the size check at 1 for the next way of
    // entering.
    EXPECT_TRUE(QJsonDocument::fromJson(sent.takeFirst())["branchName"].toString() == shown);
    ASSERT_TRUE(waitUntil([&] { return !dialog; }));
  }
  BankListModel edited = formCard("QTYH");
  // Goes over both limits at once: 400 characters where 300 are allowed, each of 3001 units. Text
  // from the server has to be fitted just as typed text is.
  edited.branchName = heavy(400, 3000);
  QPointer<MyCardPopPage> dialog = open(formCards(true, edited), true);
  expectFitted(dialog->detailsBox()->editor()->toPlainText());
  dialog->close();
}

// Walks through the form by submitting after each choice; the toast names the next thing missing,
// so the sequence of toasts is the order of validation: bank, country, province, city, branch.
TEST_F(CardPersonalFormTest, TheListedBankShapeAsksForEveryChoiceInOrder) {
  // Two provinces, the second with two cities, so that picking row 1 both times shows that the
  // city list belongs to the chosen province and not to the first one.
  answer(kCardAreaPath,
         QJsonArray{areaNode("北京市", 110000, {areaNode("北京市", 110100)}),
                    areaNode("广东省", 440000, {areaNode("广州市", 440100), areaNode("深圳市", 440300)})});
  QPointer<MyCardPopPage> dialog = open(formCards(false), false);
  ASSERT_TRUE(dialog->bankRow());
  EXPECT_EQ(dialog->bankRow()->box()->look().text, "请选择");
  // The number is filled first, as its own message would otherwise hide the ones about the
  // choices.
  typeInto(dialog->numberField()->field(), "6222");
  // Returns the first toast of a fresh submit, or an empty string if there was none. The list is
  // cleared first so that earlier messages are not returned.
  const auto submitToast = [&] {
    toasts.texts.clear();
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    return toasts.texts.value(0);
  };
  EXPECT_EQ(submitToast(), "请选择开户行");
  QTest::mouseClick(dialog->bankRow()->box(), Qt::LeftButton);
  pick(0);
  EXPECT_EQ(dialog->bankRow()->box()->look().text, "中国银行（香港）");
  EXPECT_EQ(submitToast(), "请选择国家/地区");

  // The guards of the province and city rows.
  QTest::mouseClick(dialog->cityRow()->box(), Qt::LeftButton);
  EXPECT_EQ(toasts.texts.last(), "请选择开户省");
  QTest::mouseClick(dialog->provinceRow()->box(), Qt::LeftButton);
  EXPECT_EQ(toasts.texts.last(), "请选择国家/地区");
  EXPECT_EQ(calls(kCardAreaPath), 0);

  QTest::mouseClick(dialog->countryRow()->box(), Qt::LeftButton);
  pick(0);
  EXPECT_EQ(submitToast(), "请选择开户省");
  QTest::mouseClick(dialog->provinceRow()->box(), Qt::LeftButton);
  // Unlike the bank and country lists, which can be picked from at once, the province list opens
  // only when the area reply has arrived.
  ASSERT_TRUE(waitUntil([&] { return openList() != nullptr; }));
  EXPECT_EQ(body(kCardAreaPath).toJson(), R"({"id":"1"})");
  pick(1);
  EXPECT_EQ(submitToast(), "请选择开户市");
  // The cities came along as children of the chosen province, so this list opens without waiting
  // for a request.
  QTest::mouseClick(dialog->cityRow()->box(), Qt::LeftButton);
  pick(1);
  EXPECT_EQ(dialog->cityRow()->box()->look().text, "深圳市");
  EXPECT_EQ(submitToast(), "请输入开户支行");
  typeInto(dialog->branchField()->field(), "福田支行");
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  ASSERT_EQ(sent.size(), 1);
  // The request carries ids and not names: Guangdong and Shenzhen go out as the strings "440000"
  // and "440300". The branch is the typed text, unlike in the details shape.
  EXPECT_EQ(sent.first(), R"({"id":null,"cardNo":"6222","bankCode":"012","branchName":"福田支行","country":"1",)"
                          R"("province":"440000","city":"440300","code":null})");
}

TEST_F(CardPersonalFormTest, ChoicesClearWhatDependsOnThem) {
  MyCardPopLogic logic(formCards(false), formBanks(), formCountries(), false, {});
  logic.chooseBank(formBanks().at(0));
  logic.chooseCountry(formCountries().at(1));
  CityModel city{QStringLiteral("中西区"), 810101, {}};
  // The province carries its cities, and choosing it is what fills the city list.
  CityModel province{QStringLiteral("香港岛"), 810001, {city}};
  logic.chooseProvince(province);
  logic.chooseCity(city);
  logic.changeBranchNameValue(QStringLiteral("中环支行"));
  // Points into the logic's own state, so each later check reads the values after the latest
  // choice.
  const MyCardPopState* s = logic.state();
  EXPECT_EQ(s->queryId, 2);
  EXPECT_EQ(s->provinceId, "810001");
  EXPECT_EQ(s->cityId, "810101");
  EXPECT_EQ(s->cityList.size(), 1);

  // The same country again empties province and city and asks for them again.
  logic.chooseCountry(formCountries().at(1));
  EXPECT_EQ(s->country, "中国香港");
  EXPECT_TRUE(s->province.isEmpty() && s->city.isEmpty());
  EXPECT_TRUE(s->countryChosen);
  EXPECT_FALSE(s->provinceChosen || s->cityChosen);
  // A new country leaves the typed branch alone; only a new bank clears it.
  EXPECT_EQ(s->kfBankName, "中环支行");

  // A bank empties country, province, city and the branch; "QTYH" switches the shape.
  logic.chooseProvince(province);
  logic.chooseBank(formBanks().at(2));
  EXPECT_TRUE(s->isOtherBank);
  EXPECT_EQ(s->bankCode, "QTYH");
  EXPECT_TRUE(s->country.isEmpty() && s->province.isEmpty() && s->city.isEmpty() && s->kfBankName.isEmpty());
  EXPECT_FALSE(s->countryChosen || s->provinceChosen || s->cityChosen);
  // A null code must not be taken for "QTYH", and a null name has to leave the bank name empty.
  logic.chooseBank(enumEntry(300, QString(), QString()));
  EXPECT_FALSE(s->isOtherBank) << "a bank without a code is a listed bank";
  EXPECT_TRUE(s->bankName.isEmpty());
}

// The province list is not cached: dismissing it and tapping again sends a second request, so a
// changed reply takes effect on the next tap.
TEST_F(CardPersonalFormTest, EveryProvinceTapFetchesAndAMalformedReplyOpensNothing) {
  QPointer<MyCardPopPage> dialog = open(formCards(false), false);
  MyCardPopLogic* logic = dialog->logic();
  logic->chooseCountry(formCountries().at(0));
  QTest::mouseClick(dialog->provinceRow()->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return openList() != nullptr; }));
  // The first list must be gone before the second tap, or the wait for an open list would be met
  // by the old one.
  PopToastManager::instance().dismiss();
  QTest::mouseClick(dialog->provinceRow()->box(), Qt::LeftButton);
  ASSERT_TRUE(waitForCalls(kCardAreaPath, 2));
  ASSERT_TRUE(waitUntil([&] { return openList() != nullptr; }));
  PopToastManager::instance().dismiss();

  // The value is a string where a number is required, and the reply has to be refused as a whole:
  // a toast and no popup, not a list without that entry.
  answer(kCardAreaPath, QJsonArray{QJsonObject{{"label", "广东省"}, {"value", "440000"}}});
  QTest::mouseClick(dialog->provinceRow()->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts.last(), "未知错误");
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  dialog->close();
}

TEST_F(CardPersonalFormTest, PanelsGrowToTheirLimitThenScroll) {
  // A row takes 30 pixels and the height stops at the visible limit: 9 entries of 10 give 270, 11
  // of 10 stay at 300, 10 of 9 stay at 270, and no entries give 0.
  const struct {
    int entries, visible, height;
  } cases[] = {{9, 10, 270}, {10, 10, 300}, {11, 10, 300}, {0, 10, 0}, {8, 9, 240}, {9, 9, 270}, {10, 9, 270}};
  for (const auto& c : cases)
    EXPECT_EQ(CardPickPanel::heightFor(c.entries, c.visible), c.height) << c.entries << " of " << c.visible;

  QPointer<MyCardPopPage> dialog = open(formCards(false), false);
  QList<RegisterEnumInfo> eleven;
  for (int i = 0; i < 11; ++i) eleven << enumEntry(i + 1, QStringLiteral("国家%1").arg(i));
  // The countries are replaced in the state before the tap, so the list is built from eleven
  // entries, one more than the ten it shows.
  dialog->logic()->state()->countryList = eleven;
  QTest::mouseClick(dialog->countryRow()->box(), Qt::LeftButton);
  QWidget* entry = PopToastManager::instance().currentEntry();
  ASSERT_TRUE(entry);
  QWidget* panel = entry->findChild<CardPickPanel*>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->size(), QSize(220, 300));
  // The panel should hang 26 pixels below the top left corner of the box. Both points are taken in
  // window coordinates, and the tolerance is the sum of the horizontal and vertical distance.
  const QPoint box = dialog->countryRow()->boxWindowPos();
  // The layer's frame around the panel takes a pixel or two.
  EXPECT_LE((panel->mapTo(window.get(), QPoint(0, 0)) - (box + QPoint(0, 26))).manhattanLength(), 4);
  render(window.get(), "personal-form-country-list");
  dialog->close();
}

TEST_F(CardPersonalFormTest, AnEditedListedCardShowsItsAreaButAsksForItAgain) {
  // Registered before the dialog opens, because an edited listed card requests its area by itself
  // without a tap.
  answer(kCardAreaPath, QJsonArray{areaNode("北京市", 110000, {areaNode("北京市", 110100)})});
  QPointer<MyCardPopPage> dialog = open(formCards(true, formCard("012", "")), false);
  EXPECT_EQ(dialog->countryRow()->box()->look().text, "中国大陆");
  // The country name comes from the list already at hand, while the province and city can be shown
  // only after the reply.
  ASSERT_TRUE(waitUntil([&] { return dialog->provinceRow()->box()->look().text == "北京市"; }));
  EXPECT_EQ(body(kCardAreaPath).toJson(), R"({"id":"1"})");
  EXPECT_EQ(dialog->cityRow()->box()->look().text, "北京市");
  EXPECT_EQ(dialog->branchField()->text(), "北京西单支行");
  QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
  // The shown area does not count as chosen, so the submit stops at the country, the first choice
  // it checks, even though each row has a text.
  EXPECT_EQ(toasts.texts, QStringList{"请选择国家/地区"});
  dialog->close();
}
