/*
 * Checks the bank card tab's controller without its widgets: which buttons a kind of user and a
 * number of cards allow, which toast or dialog an action ends in, and how the list is loaded,
 * selected and reloaded. Rule tests take an unregistered controller from logicWith, with its state
 * filled by hand. Loading tests put one into ControllerRegistry and wait for the cards to arrive
 * from the fixture's broker. Dialogs are recorded as text in `opened` and notices in
 * `toasts.texts`, so results are judged by comparing those lists.
 */
#include "bank_card_fixture.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"

#include <QJsonArray>

namespace {

// The key under which the tests replace, refuse, count and read the card list's requests.
const QString kCardListPath = QStringLiteral("FinanceAppAPI/user/queryUsersBank");

// Ids count from 1 and card numbers from 1000, so two cards are 1 with "1000" and 2 with "1001";
// zero gives an empty list.
QList<BankListModel> someBoundCards(int n) {
  QList<BankListModel> out;
  for (int i = 0; i < n; ++i) {
    BankListModel card;
    card.id = i + 1;
    card.cardNo = QString::number(1000 + i);
    // The two codes let a test pass from another bank's card (row 0) to a listed bank's card by
    // selecting row 1.
    card.bankCode = i == 0 ? QStringLiteral("QTYH") : QStringLiteral("012");
    out << card;
  }
  return out;
}

}  // namespace

class MyBankCardLogicTest : public BankCardFixture {
 protected:
  // A controller of its own, not registered, with `cards` bound.
  std::unique_ptr<MyBankCardLogic> logicWith(int cards, qint64 kind = 0) {
    // The state is written straight after construction, and `stockEnabled` is copied at this
    // moment, so a test must set it before calling.
    auto logic = std::make_unique<MyBankCardLogic>(new MyBankCardState(), sources(), recordedDialogs());
    logic->state()->organUserType = kind;
    logic->state()->isStockEnable = stockEnabled;
    logic->state()->cardList = someBoundCards(cards);
    // QList::first() needs a non-empty list; with no cards the selection stays as the state made
    // it.
    if (cards > 0) logic->state()->selectCard = logic->state()->cardList.first();
    return logic;
  }
};

// Kinds 0 and -1 may add, modify and delete, while kind 1 may just check. Deleting needs a second
// card: at one card the note shows instead, and at none neither does. The note follows the count
// alone, so kind 1 with one card has it too.
TEST_F(MyBankCardLogicTest, ButtonsFollowTheKindOfUserAndTheNumberOfCards) {
  const struct {
    qint64 kind;
    int cards;
    bool add, modify, check, remove, note;
  } cases[] = {
      {0, 0, true, false, false, false, false},  {0, 1, true, true, true, false, true},
      {0, 2, true, true, true, true, false},     {0, 3, true, true, true, true, false},
      {1, 0, false, false, false, false, false}, {1, 1, false, false, true, false, true},
      {1, 3, false, false, true, false, false},  {-1, 2, true, true, true, true, false},
  };
  for (const auto& c : cases) {
    const auto logic = logicWith(c.cards, c.kind);
    // All rows run in one test, so the message has to say which row failed.
    const std::string at = "kind " + std::to_string(c.kind) + ", cards " + std::to_string(c.cards);
    EXPECT_EQ(logic->canAdd(), c.add) << at;
    EXPECT_EQ(logic->canModify(), c.modify) << at;
    EXPECT_EQ(logic->canCheck(), c.check) << at;
    EXPECT_EQ(logic->canDelete(), c.remove) << at;
    EXPECT_EQ(logic->showsSingleCardNote(), c.note) << at;
  }
}

// A frozen user is told so before anything else is tested: "modify frozen" also has no opened
// account and no card, yet gets the frozen notice alone. Checking is the exception, as "check
// frozen" still opens its view.
TEST_F(MyBankCardLogicTest, ActionsTestInOrderAndStopAtTheFirstFailure) {
  using Action = void (MyBankCardLogic::*)();
  const struct {
    const char* what;
    Action action;
    // This `opened` says whether the account is opened and feeds `stockEnabled`; the fixture's
    // `opened` is the list of recorded dialogs.
    bool frozen, opened;
    int cards;
    // Kind 0 leads to the personal dialogs, 1 and -1 to the corporate ones. The corporate view's
    // text ends with the selected card's number, 1000 for the first card.
    qint64 kind;
    const char* toast;   // "" none
    const char* dialog;  // "" none
  } cases[] = {
      {"add frozen", &MyBankCardLogic::addCard, true, false, 0, 0, "当前状态不能操作此功能！", ""},
      {"add not opened", &MyBankCardLogic::addCard, false, false, 0, 0, "您还没有开户", ""},
      {"add personal", &MyBankCardLogic::addCard, false, true, 0, 0, "", "personal form"},
      {"add institution", &MyBankCardLogic::addCard, false, true, 1, -1, "", "corporate form"},
      {"modify frozen", &MyBankCardLogic::modifyCard, true, false, 0, 0, "当前状态不能操作此功能！", ""},
      {"modify not opened", &MyBankCardLogic::modifyCard, false, false, 2, 0, "您还没有开户", ""},
      {"modify without card", &MyBankCardLogic::modifyCard, false, true, 0, 0, "您还没有添加银行卡", ""},
      {"modify personal", &MyBankCardLogic::modifyCard, false, true, 2, 0, "", "personal form"},
      {"check frozen", &MyBankCardLogic::checkCard, true, true, 1, 0, "", "personal view"},
      {"check not opened", &MyBankCardLogic::checkCard, false, false, 1, 0, "您还没有开户", ""},
      {"check without card", &MyBankCardLogic::checkCard, false, true, 0, 0, "您还没有添加银行卡", ""},
      {"check corporate", &MyBankCardLogic::checkCard, false, true, 2, 1, "", "corporate view 1000"},
      {"delete frozen", &MyBankCardLogic::deleteCard, true, true, 2, 0, "当前状态不能操作此功能！", ""},
      {"delete not opened", &MyBankCardLogic::deleteCard, false, false, 2, 0, "您还没有开户", ""},
      {"delete without card", &MyBankCardLogic::deleteCard, false, true, 0, 0, "您还没有添加银行卡", ""},
      {"delete the only card", &MyBankCardLogic::deleteCard, false, true, 1, 0, "该银行卡不可删除", ""},
      {"delete", &MyBankCardLogic::deleteCard, false, true, 2, 0, "", "delete code"},
  };
  for (const auto& c : cases) {
    // The fixture's values outlast a row, so they are set and the recorders emptied before
    // logicWith reads them.
    frozen = c.frozen;
    stockEnabled = c.opened;
    toasts.texts.clear();
    opened.clear();
    const auto logic = logicWith(c.cards, c.kind);
    (logic.get()->*c.action)();
    // Both lists are compared whole, so an action that shows a notice and also opens a dialog
    // fails its row.
    EXPECT_EQ(toasts.texts, QString::fromUtf8(c.toast).isEmpty() ? QStringList() : QStringList{c.toast}) << c.what;
    EXPECT_EQ(opened, QString::fromUtf8(c.dialog).isEmpty() ? QStringList() : QStringList{c.dialog}) << c.what;
  }
}

// `isOtherBank` is worked out from the selected card when modifying and when checking, whereas
// `isModify` changes with the form: modifying sets it, adding clears it.
TEST_F(MyBankCardLogicTest, ModifyAndCheckMarkAnOtherBankCardAndModifyRemembersTheForm) {
  const auto logic = logicWith(2);
  logic->modifyCard();
  EXPECT_TRUE(logic->state()->isModify);
  EXPECT_TRUE(logic->state()->isOtherBank) << "the first card is of another bank";
  logic->clickBankIndex(1);
  logic->checkCard();
  EXPECT_FALSE(logic->state()->isOtherBank);
  EXPECT_TRUE(logic->state()->isModify) << "a view leaves the form's flag";
  logic->addCard();
  EXPECT_FALSE(logic->state()->isModify);
}

TEST_F(MyBankCardLogicTest, LoadsTheCardsSelectsTheFirstAndReloadsAfterAChange) {
  // No load is called here: registering the controller is enough to start it, hence the wait for
  // three cards.
  auto* logic = ControllerRegistry::put(new MyBankCardLogic(new MyBankCardState(), sources(), recordedDialogs()));
  ASSERT_TRUE(waitUntil([&] { return logic->state()->cardCount() == 3; }));
  // The body is compared as text, so the type must be sent as the string "1" and not as a number.
  EXPECT_EQ(body(kCardListPath).toJson(), R"({"type":"1"})");
  EXPECT_EQ(logic->state()->realName, "陈示例");
  EXPECT_TRUE(logic->state()->isStockEnable);
  ASSERT_TRUE(logic->state()->selectCard);
  EXPECT_EQ(logic->state()->selectCard->id, logic->state()->cardList.first().id);

  logic->clickBankIndex(2);
  EXPECT_EQ(logic->state()->selectCard->id, logic->state()->cardList.at(2).id);
  // Three cards have rows 0 to 2, so 3 is the first row past the end.
  logic->clickBankIndex(3);
  EXPECT_EQ(logic->state()->selectIndex, 2) << "a row that does not exist changes nothing";

  // Another card appears on the broker; the result event reloads and selects the first again.
  QJsonObject extra = funds().cards().at(2).toObject();
  // Without an id the copy is stored as a new card, which takes the count from 3 to 4.
  extra.insert("id", QJsonValue::Null);
  funds().saveCard(42, extra);
  EventBus::instance().fire(EventBankCardResult(true));
  ASSERT_TRUE(waitUntil([&] { return logic->state()->cardCount() == 4; }));
  EXPECT_EQ(logic->state()->selectIndex, 0);
  EXPECT_EQ(logic->state()->selectCard->id, logic->state()->cardList.first().id);
}

TEST_F(MyBankCardLogicTest, AnEmptyOrMalformedReplyKeepsTheRowsShownBefore) {
  auto* logic = ControllerRegistry::put(new MyBankCardLogic(new MyBankCardState(), sources(), recordedDialogs()));
  ASSERT_TRUE(waitUntil([&] { return logic->state()->cardCount() == 3; }));
  // Row 1 differs from the row selected on loading, so a selection reset by the empty reply would
  // show.
  logic->clickBankIndex(1);

  answer(kCardListPath, QJsonArray());
  logic->initBankCardListData();
  // The first call was the load on registering. The row count stays at 3 and cannot be waited for,
  // so the call is awaited and the events drained before checking.
  ASSERT_TRUE(waitForCalls(kCardListPath, 2));
  drainEvents();
  EXPECT_EQ(logic->state()->cardCount(), 3);
  EXPECT_EQ(logic->state()->selectIndex, 1);

  // The first entry is well formed and the second has its id as a string: one bad entry rejects
  // the whole reply, and no shortened list appears.
  answer(kCardListPath, QJsonArray{QJsonObject{{"id", 5}}, QJsonObject{{"id", "6"}}});
  logic->initBankCardListData();
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(toasts.texts, QStringList{"未知错误"});
  EXPECT_EQ(logic->state()->cardCount(), 3);

  refuse(kCardListPath, QStringLiteral("服务繁忙"));
  logic->initBankCardListData();
  // The notice of the malformed reply is still in the list, so the refusal's own message is the
  // second.
  ASSERT_TRUE(waitUntil([&] { return toasts.texts.size() == 2; }));
  EXPECT_EQ(toasts.texts.last(), "服务繁忙");
  EXPECT_EQ(logic->state()->cardCount(), 3);
}
