/*
 * Drives the withdrawal dialog through its own widgets against canned replies, then checks the
 * toasts, the request bodies, the labels and which dialogs stay open. Replies are set before the
 * step that asks for them: the cards before the dialog opens, the figures before a currency is
 * chosen. The fixture's helpers follow the customer's path, from opening through currency, amount
 * and card, and wait at each server step, so a test goes on from settled state. Submitting then
 * either sends the withdrawal at once or, when the figures carry a penalty rate, opens a second
 * dialog that sends it.
 */
#include "money_dialog_fixture.h"

#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/withdraw/cash_fx_page.h"
#include "pages/mine/pc/withdraw/my_trade_with_drop_card.h"
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"
#include "pages/mine/pc/withdraw/trade_with_drop_page.h"
#include "widgets/form/input_format.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

const QString kWithDropQuery = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
const QString kWithDropCash = QStringLiteral("FinanceAppAPI/charge/withdrawal");
const QString kWithDropCards = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
// The expected request bodies spell this number out, so a change here has to be made in them as
// well.
const QString kWithDropAccount = QStringLiteral("80004646");

// The number goes in under both keys. The id is what the withdrawal carries as `bankId`: choosing
// the first card sends 11.
QJsonObject withDropCard(qint64 id, const QString& bank, const QString& number) {
  return QJsonObject{{"id", id}, {"bankName", bank}, {"cardNoEdit", number}, {"cardNo", number}};
}

}  // namespace

// Covers typing and pasting into the amount field: other characters and group commas are dropped,
// a leading point gains a zero, and a third decimal or a second point is not taken. Full-width
// digits do not count as digits. ".5" entered in one go keeps just "0.", so the 5 has to be typed
// again.
TEST(InputFormatTest, KeepsDigitsAndOnePointWithTwoDecimals) {
  const struct {
    const char* before;
    const char* after;
    const char* kept;
  } cases[] = {
      {"", "1a2", "12"},
      {"", ".", "0."},
      {"", ".5", "0."},
      {"12.3", "12.34", "12.34"},
      {"12.34", "12.345", "12.34"},
      {"1.2", "1.2.", "1.2"},
      {"1.", "1..", "1."},
      {"", "1..2", "1."},
      {"12,345.", "12,345.6", "12345.6"},
      {"", "-5", "5"},
      {"", "１２", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    const QString before = QString::fromUtf8(c.before);
    const QString after = QString::fromUtf8(c.after);
    // The edit reports its caret at 1, so a formatter that merely passed the caret on would fail
    // for the longer texts. In the refused edit from "12.34" to "12.345" the old text comes back
    // with its caret at 5, which is again the end.
    const QDUtils::EditingValue kept = InputFormat::formatEditUpdate({before, before.size()}, {after, 1});
    EXPECT_EQ(kept.text, QString::fromUtf8(c.kept));
    // The caret stands at the end, or where it was when the edit was refused.
    EXPECT_EQ(kept.cursor, kept.text.size());
  }
}

class WithdrawPageTest : public MoneyDialogFixture {
 protected:
  // These replies are defaults. A test that needs another outcome sets the same path again before
  // the step that asks, as the refused confirmation does. The second card's number has four digits
  // for the test of a short number, while the other two are longer.
  void SetUp() override {
    MoneyDialogFixture::SetUp();
    answer(kWithDropCards, QJsonArray{withDropCard(11, "示例银行", "6222020012345678"),
                                      withDropCard(12, "港岛银行", "1234"), withDropCard(13, "九龙银行", "88886666")});
    // The broker's own checks of cards are tested there; these cards are the test's.
    answer(kWithDropCash, QJsonValue());
  }

  // The stored account; `holdAccount` keeps the read pending until read().
  TradeWithDropLogic::Services services() {
    TradeWithDropLogic::Services s;
    // Both members are looked at when the dialog asks for the account, so a test changes them
    // before it opens the dialog. A held read keeps its own copy of the account, and a later
    // change of `accountNo` does not reach it.
    s.readTradeAccount = [this](QObject*, std::function<void(const DBUserTradeAccount&)> done) {
      DBUserTradeAccount account;
      account.accountNo = accountNo;
      if (holdAccount)
        pendingRead = [done, account] { done(account); };
      else
        done(account);
    };
    return s;
  }
  // Returns once the three cards from SetUp are in the state; a test with another number of cards
  // could not use it. The check is an EXPECT because an ASSERT cannot leave a function that
  // returns a value.
  TradeWithDropPage* open() {
    auto* page = Dialog::presentNew<TradeWithDropPage>(window.get(), new TradeWithDropLogic(services()));
    EXPECT_TRUE(waitUntil([&] { return page->logic()->state()->cardList.size() == 3; }));
    return page;
  }
  // Chooses currency `index` and waits for its figures.
  void chooseCurrency(TradeWithDropPage* page, int index) {
    // Counted first, so that the wait below is for this choice's own query and not for one sent
    // earlier in the test.
    const int before = calls(kWithDropQuery);
    // `index` counts from 1, as the controller's `cashIndex` does: 1 is HKD, 2 CNH and 3 USD,
    // while the list of choices starts at 0.
    pick(page->currencyChoices()[index - 1]);
    ASSERT_TRUE(waitForCalls(kWithDropQuery, before + 1));
    // A counted call says that the query went out, not that the dialog has dealt with the reply.
    // Equal numbers of shows and dismissals say that no loading indicator is left, which holds for
    // a refused query too.
    ASSERT_TRUE(waitUntil([&] { return loading.calls.count("show") == loading.calls.count("dismiss"); }));
    drainEvents();
  }
  // `row` counts from 0. The ASSERTs leave this helper alone and not the calling test, which runs
  // on after a failure here.
  void chooseCard(TradeWithDropPage* page, int row) {
    QTest::mouseClick(page->cardField(), Qt::LeftButton);
    auto* list = shownCards();
    ASSERT_NE(list, nullptr);
    list->choose(row);
    // This wait tells something for the first choice in a dialog. With a card already chosen it is
    // met at once.
    ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->card.has_value(); }));
    drainEvents();
  }
  // The list sits in the popup manager's layer and not under the dialog, so it is looked up there.
  // Null means that no popup is open or that the open one holds no card list.
  static MyTradeWithDropCard* shownCards() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    return layer ? layer->findChild<MyTradeWithDropCard*>() : nullptr;
  }
  // A dialog with HKD figures of `current` and `interest`, the amount typed and a card.
  TradeWithDropPage* filled(double current, double interest, const QString& amount) {
    // The figures have to be set before the currency is chosen, because that choice sends the
    // query.
    answer(kWithDropQuery, fxFigures(current, interest));
    TradeWithDropPage* page = open();
    chooseCurrency(page, 1);
    // An empty amount leaves the field for the test to fill, as the tests of the "all" link do.
    type(page->amountField(), amount);
    chooseCard(page, 0);
    return page;
  }

  // Reset, it stands for a customer whose stored account has no number.
  std::optional<QString> accountNo = kWithDropAccount;
  bool holdAccount = false;
  // Empty until a read is held, so a test asserts that it is set before calling it.
  std::function<void()> pendingRead;
};

// In the first case the amount and the card are there, and without figures 100 would also be over
// the limit, so the currency toast shows which check comes first. 5000.01 is over the 5000
// available, while 5000 itself passes the limit and gets as far as the missing card.
TEST_F(WithdrawPageTest, ChecksRunInOrderAndRefusalsSendNothing) {
  answer(kWithDropQuery, fxFigures(5000, 0));
  const struct {
    const char* what;
    int currency;
    const char* amount;
    bool card;
    const char* toast;
  } cases[] = {
      {"no currency, amount and card present", 0, "100", true, "请选择提现币种!"},
      {"no amount", 1, "", true, "请输入提现金额"},
      {"zero", 1, "0", true, "提现金额需大于0!"},
      {"zero point", 1, "0.", true, "提现金额需大于0!"},
      {"zero with decimals", 1, "0.00", true, "提现金额需大于0!"},
      {"a cent over", 1, "5000.01", true, "需小于当前可提现金额!"},
      {"no card", 1, "5000", false, "请选择银行卡"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list is compared below, so each case starts with no toasts and must end with
    // exactly one.
    toasts.texts.clear();
    TradeWithDropPage* page = open();
    if (c.currency) chooseCurrency(page, c.currency);
    type(page->amountField(), QString::fromUtf8(c.amount));
    if (c.card) chooseCard(page, 0);
    click(page->submitButton());
    EXPECT_EQ(toasts.texts, QStringList{QString::fromUtf8(c.toast)});
    // The dialog goes before the next case, so that no currency, amount or card carries over.
    page->close();
    drainEvents();
  }
  EXPECT_EQ(calls(kWithDropCash), 0);
}

// A rate of 0 skips the confirmation, and the limit itself may be withdrawn: 5000 of 5000. The
// field shows "5,000" with its comma, while the body carries the plain number.
TEST_F(WithdrawPageTest, WithoutPenaltyAnAmountEqualToTheLimitIsSentAtOnce) {
  TradeWithDropPage* page = filled(5000, 0, QStringLiteral("5000"));
  EXPECT_EQ(page->withdrawableLabel()->text(), "5,000.00");
  EXPECT_EQ(page->amountField()->text(), "5,000");
  // Two quick clicks must still give one request, which the call count below checks.
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("提交成功"))) << toasts.texts.join(u'|').toStdString();
  EXPECT_EQ(calls(kWithDropCash), 1);
  // The body is compared as text, so the order of its keys and the form of the number count too.
  EXPECT_EQ(sentBody(kWithDropCash), R"({"money":5000,"accountNo":"80004646","bankId":11,"currency":"HKD"})");
  EXPECT_EQ(openOf<CashFxPage>(), nullptr);
  // The dialog goes after the success toast has been seen, hence a wait instead of a direct check.
  EXPECT_TRUE(waitUntil([] { return openOf<TradeWithDropPage>() == nullptr; }));
}

TEST_F(WithdrawPageTest, AllCopiesTheShownAmountAndCentsGoOutInShortestForm) {
  TradeWithDropPage* page = filled(1234.56, 0, QString());
  QTest::mouseClick(page->allLink(), Qt::LeftButton);
  EXPECT_EQ(page->amountField()->text(), "1,234.56");
  click(page->submitButton());
  ASSERT_TRUE(waitForCalls(kWithDropCash, 1));
  // 1234.56 has no exact binary form. The body must still read 1234.56 and not a longer run of
  // decimals.
  EXPECT_EQ(sentBody(kWithDropCash), R"({"money":1234.56,"accountNo":"80004646","bankId":11,"currency":"HKD"})");
}

TEST_F(WithdrawPageTest, ANegativeWithdrawableAmountCopiedByAllIsRefused) {
  TradeWithDropPage* page = filled(-20000, 0, QString());
  EXPECT_EQ(page->withdrawableLabel()->text(), "-20,000.00");
  QTest::mouseClick(page->allLink(), Qt::LeftButton);
  click(page->submitButton());
  // This toast shows that the minus sign reached the check. Had the field lost it, 20000 would
  // have passed the zero check and been refused as over the limit of -20000, with the other toast.
  EXPECT_EQ(toasts.texts.last(), "提现金额需大于0!");
  EXPECT_EQ(calls(kWithDropCash), 0);
}

TEST_F(WithdrawPageTest, APenaltyAsksFirstAndTheConfirmationShowsTheEstimates) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    // Set before the dialog is opened, so that its texts are built in this language.
    Texts::setLocale(QString::fromLatin1(locale));
    answer(kWithDropQuery, fxFigures(5000, 0.01));
    TradeWithDropPage* page = open();
    chooseCurrency(page, 2);
    type(page->amountField(), QStringLiteral("1000"));
    chooseCard(page, 0);
    // The second language starts with the first one's withdrawal already counted, so the checks
    // compare with this number and not with 0.
    const int before = calls(kWithDropCash);
    click(page->submitButton());
    CashFxPage* confirm = openOf<CashFxPage>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(calls(kWithDropCash), before);
    QStringList shown;
    for (QLabel* value : confirm->valueLabels()) shown << value->text();
    // With 5000 available, 1000 asked for and a rate of 0.01, the penalty is 1000 × 0.01 = 10, the
    // customer receives 1000 − 10 = 990, and 5000 − 1000 = 4000 stays.
    EXPECT_EQ(shown, (QStringList{"5,000.00  CNH", "1,000.00  CNH", "10.00  CNH", "990.00  CNH", "4,000.00  CNH"}));
    EXPECT_EQ(confirm->panel()->width(), Texts::isChineseLocale() ? 360 : 420);
    drainEvents();
    render(confirm->panel(), QStringLiteral("cash-fx-") + QString::fromLatin1(locale));
    // Its submit sends once and closes both dialogs.
    doubleClick(confirm->submitButton());
    // Both dialogs have to be gone before the next language, or `openOf` could find the old ones.
    ASSERT_TRUE(waitUntil([] { return openOf<TradeWithDropPage>() == nullptr && openOf<CashFxPage>() == nullptr; }));
    EXPECT_EQ(sentBody(kWithDropCash), R"({"money":1000,"accountNo":"80004646","bankId":11,"currency":"CNH"})");
    EXPECT_EQ(calls(kWithDropCash), before + 1);
  }
}

// The server refuses after the customer has confirmed. Nothing typed may be lost, so the
// confirmation stays for another try and the withdrawal under it keeps its amount.
TEST_F(WithdrawPageTest, ARefusalFromTheConfirmationKeepsBothDialogs) {
  refuse(kWithDropCash, QStringLiteral("提现金额超过可提现金额"));
  TradeWithDropPage* page = filled(5000, 0.01, QStringLiteral("100"));
  click(page->submitButton());
  CashFxPage* confirm = openOf<CashFxPage>();
  ASSERT_NE(confirm, nullptr);
  click(confirm->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("提现金额超过可提现金额")));
  EXPECT_TRUE(confirm->isVisible());
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->amountField()->text(), "100");
  // "取消" returns to the withdrawal as it was.
  click(confirm->findChild<QPushButton*>(QStringLiteral("cancelButton")));
  EXPECT_TRUE(waitUntil([] { return openOf<CashFxPage>() == nullptr; }));
  EXPECT_TRUE(page->isVisible());
}

TEST_F(WithdrawPageTest, StaleAndFailedQueriesLeaveNoFigureOfAnotherCurrency) {
  answer(kWithDropQuery, fxFigures(5000, 0));
  TradeWithDropPage* page = open();
  chooseCurrency(page, 1);
  EXPECT_EQ(page->withdrawableLabel()->text(), "5,000.00");
  // USD fails: HKD's figure must not stand for it.
  refuse(kWithDropQuery, QStringLiteral("查询失败"));
  // The same helper serves for the refused query, as the loading indicator goes away after a
  // refusal as well.
  chooseCurrency(page, 3);
  ASSERT_TRUE(waitForToast(QStringLiteral("查询失败")));
  EXPECT_EQ(page->withdrawableLabel()->text(), "0.00");
  // An amount of 1 tells the two states apart: HKD's 5000 would let it through, while the cleared
  // figure of 0 refuses it.
  type(page->amountField(), QStringLiteral("1"));
  chooseCard(page, 0);
  click(page->submitButton());
  EXPECT_EQ(toasts.texts.last(), "需小于当前可提现金额!");

  // CNH is chosen and at once HKD: whichever reply comes last, only HKD's
  // figure may show.
  core->handle("POST", kWithDropQuery, [](const RestCall& call) {
    // Each currency gets its own figure, 777 for HKD and 111 for CNH, so the label shows whose
    // reply was kept.
    const bool hkd = call.params.value("currency").toString() == QLatin1String("HKD");
    return RestCore::ok(fxFigures(hkd ? 777 : 111, 0));
  });
  const int before = calls(kWithDropQuery);
  // The controller is called directly because `chooseCurrency` would wait for the first reply, and
  // the two queries would no longer overlap.
  page->logic()->getCashIndex(2);
  page->logic()->getCashIndex(1);
  ASSERT_TRUE(waitForCalls(kWithDropQuery, before + 2));
  // Both replies are in once every loading indicator went again.
  ASSERT_TRUE(waitUntil([&] { return loading.calls.count("show") == loading.calls.count("dismiss"); }));
  drainEvents();
  EXPECT_EQ(page->withdrawableLabel()->text(), "777.00");
  EXPECT_EQ(page->logic()->state()->cashIndex, 1);
}

// One figure sent as a string spoils the whole reply: the 5000 beside it is a proper number, yet
// the label stays at 0.00 and no model is kept.
TEST_F(WithdrawPageTest, AFigureThatIsNoNumberIsAFailedQuery) {
  QJsonObject broken = fxFigures(5000, 0);
  broken.insert("interest", "0");
  answer(kWithDropQuery, broken);
  TradeWithDropPage* page = open();
  chooseCurrency(page, 1);
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }));
  EXPECT_EQ(page->withdrawableLabel()->text(), "0.00");
  EXPECT_FALSE(page->logic()->state()->model.has_value());
}

TEST_F(WithdrawPageTest, NothingIsSentBeforeTheAccountIsReadNorWithoutAnAccountNumber) {
  holdAccount = true;
  // Reset before `filled` opens the dialog, so the held read delivers an account without a number.
  accountNo.reset();
  TradeWithDropPage* page = filled(5000, 0, QStringLiteral("100"));
  EXPECT_FALSE(page->submitButton()->isEnabled());
  // Called directly, since a disabled button takes no click. Currency, amount and card are all in
  // place, so the pending account is what holds the withdrawal back, and it does so without a
  // toast.
  page->logic()->tradeSubmitApply({}, {});
  EXPECT_TRUE(toasts.texts.isEmpty());
  // Calling an empty function would throw, so the test stops here if the read was not held.
  ASSERT_TRUE(pendingRead);
  pendingRead();
  // The finished read enables the button even without a number. The click then tells the customer
  // why nothing is sent.
  EXPECT_TRUE(page->submitButton()->isEnabled());
  click(page->submitButton());
  EXPECT_EQ(toasts.texts, QStringList{"您还没有开户"});
  EXPECT_EQ(calls(kWithDropCash), 0);
}

TEST_F(WithdrawPageTest, TheCardDropDownFitsItsCards) {
  TradeWithDropPage* page = open();
  QTest::mouseClick(page->cardField(), Qt::LeftButton);
  MyTradeWithDropCard* list = shownCards();
  ASSERT_NE(list, nullptr);
  // Three cards at 30 px each.
  EXPECT_EQ(list->height(), 90);
  EXPECT_EQ(list->width(), 240);
  const QPoint field = page->cardField()->mapToGlobal(QPoint(0, 0));
  // The list opens 26 px below the field's top edge, with their left edges in line.
  EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), field + QPoint(0, 26));
  // The short number shows no tail.
  list->choose(1);
  ASSERT_TRUE(waitUntil([&] { return page->logic()->state()->card.has_value(); }));
  EXPECT_EQ(page->cardField()->text(), "港岛银行  尾号");
  EXPECT_EQ(page->bankLabel()->text(), "港岛银行");
  // Choosing a card closes the list by itself.
  EXPECT_FALSE(PopToastManager::instance().isShowing());

  // Six rows fill the greatest height, 6 × 30 = 180. Eight would need 240 and are held to the same
  // 180, and no cards give no height.
  EXPECT_EQ(MyTradeWithDropCard::popupHeight(6), 180);
  EXPECT_EQ(MyTradeWithDropCard::popupHeight(8), 180);
  EXPECT_EQ(MyTradeWithDropCard::popupHeight(0), 0);
}

// Escape with the card list open closes the list, not the dialog: sent to
// the dialog's window as the window system sends it, to whatever holds the
// focus there, as the list opened or once its rows took the focus. The
// list held no keys, so Escape went to the dialog under it, which closed
// through its cross. With the list closed, Escape closes the dialog.
TEST_F(WithdrawPageTest, EscapeClosesTheOpenCardListNotTheDialog) {
  // Escape may delete the dialog, and this pointer then turns null, so the checks below can report
  // that instead of touching a deleted object.
  const QPointer<TradeWithDropPage> page = open();
  type(page->amountField(), QStringLiteral("100"));
  // The second pass also shows that a click on the field opens the list again after Escape has
  // closed it.
  for (const bool onTheRows : {false, true}) {
    SCOPED_TRACE(onTheRows ? "the rows focused" : "as the list opened");
    QTest::mouseClick(page->cardField(), Qt::LeftButton);
    MyTradeWithDropCard* list = shownCards();
    ASSERT_NE(list, nullptr);
    if (onTheRows) list->setFocus();
    QTest::keyClick(page->windowHandle(), Qt::Key_Escape);
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShowing()) << "the list stays open";
    ASSERT_TRUE(page) << "the dialog went";
    EXPECT_TRUE(page->isVisible()) << "the dialog closed";
    EXPECT_TRUE(Dialog::openDialogs().contains(page.data()));
    EXPECT_FALSE(page->logic()->state()->card.has_value()) << "a card chosen";
  }
  QTest::keyClick(page->windowHandle(), Qt::Key_Escape);
  drainEvents();
  // A dialog that is hidden and one that is already deleted both count as closed.
  EXPECT_TRUE(!page || !page->isVisible()) << "Escape no longer closes the dialog";
}

TEST_F(WithdrawPageTest, LooksRightInBothLanguages) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    Texts::setLocale(QString::fromLatin1(locale));
    answer(kWithDropQuery, fxFigures(12345.6, 0));
    // 1000.5 lies within the 12345.6 available, so the dialog is filled as for a valid withdrawal.
    TradeWithDropPage* page = filled(12345.6, 0, QStringLiteral("1000.5"));
    QTest::mouseClick(page->cardField(), Qt::LeftButton);
    drainEvents();
    // English labels take a 4-px wider column.
    EXPECT_EQ(page->panel()->width(), Texts::isChineseLocale() ? 360 : 364);
    render(page->panel(), QStringLiteral("withdraw-") + QString::fromLatin1(locale));
    // The card list belongs to the shared popup manager, so it is dismissed separately before its
    // dialog closes and the next language starts.
    PopToastManager::instance().dismiss();
    page->close();
    drainEvents();
  }
}
