/*
 * Checks the parsing of the transfer models, then drives the transfer dialog from choosing
 * accounts to the request the broker receives. Choosing a currency once a source account is set
 * asks the broker for the transferable amount and the penalty rate, and the submit checks depend
 * on that reply. The helpers therefore wait for it before they go on. With no penalty a valid
 * transfer is sent directly; with one, a second dialog shows the estimates and sends it. SetUp
 * serves default replies, which a test replaces before the step that asks for them.
 */
#include "money_dialog_fixture.h"

#include "support/text_entry.h"

#include "pages/mine/pc/transfer/my_transfer_logic.h"
#include "pages/mine/pc/transfer/my_transfer_page.h"
#include "pages/mine/pc/transfer/my_transfer_pop_page.h"
#include "pages/mine/pc/transfer/transfer_fx_page.h"
#include "services/bean/funds/account_transfer.h"
#include "services/bean/funds/fx_cash_model.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/my_alert_button_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

namespace {

const QString kTransferList = QStringLiteral("FinanceAppAPI/organ/queryOrganList");
const QString kTransferQuery = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
const QString kTransferSubmit = QStringLiteral("FinanceAppAPI/organ/innerTransefer");

// Ids count up from 4601 while codes and names count from 1, so row 2 is id 4603, code JG3, with
// 3001.5. The ids are JSON numbers here, although the dialog keeps and sends them as text.
QJsonArray transferAccounts(int count) {
  QJsonArray accounts;
  for (int i = 0; i < count; ++i)
    accounts.append(QJsonObject{{"id", 4601 + i},
                                {"organCode", QStringLiteral("JG%1").arg(i + 1)},
                                {"name", QStringLiteral("账户%1").arg(i + 1)},
                                {"money", 1000.5 * (i + 1)}});
  return accounts;
}

}  // namespace

TEST(AccountTransferTest, ReadsEveryValueAsItsText) {
  // Numbers turn into their text, and a missing or null value into an empty string. An id need not
  // be numeric, as "x7" shows.
  const AccountTransfer a = AccountTransfer::fromJson(
      QJsonObject{{"id", 4801}, {"organCode", "JG1"}, {"name", "主账户"}, {"money", 20000.5}});
  EXPECT_EQ(a, (AccountTransfer{"4801", "JG1", "主账户", "20000.5"}));
  EXPECT_EQ(a.toJson().toJson(), R"({"id":"4801","organCode":"JG1","name":"主账户","money":"20000.5"})");
  const AccountTransfer missing = AccountTransfer::fromJson(QJsonObject{{"id", "x7"}, {"name", QJsonValue()}});
  EXPECT_EQ(missing, (AccountTransfer{"x7", "", "", ""}));
  // A list is refused as a whole when an element is not an object, or when the value is not an
  // array.
  EXPECT_FALSE(AccountTransfer::listFromJson(QJsonArray{1}).has_value());
  EXPECT_FALSE(AccountTransfer::listFromJson(QJsonObject{}).has_value());
}

TEST(FxCashModelTest, ReadsFiveNumbersStrictly) {
  const QJsonObject full{{"currentCash", 20000},
                         {"interest", 0.02},
                         {"withDrawcash", 20000},
                         {"remainderCash", 0.0},
                         {"levleRecordId", 0}};
  const std::optional<FxCashModel> m = FxCashModel::fromJson(full);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->currentCash, 20000);
  EXPECT_EQ(m->interest, 0.02);
  EXPECT_EQ(m->toJson().toJson(),
            R"({"currentCash":20000,"interest":0.02,"withDrawcash":20000,"remainderCash":0,"levleRecordId":0})");
  // Each field is broken in three ways: absent, a number written as a string, and null. One bad
  // field is enough to refuse the whole model, unlike AccountTransfer, which fills gaps with empty
  // text.
  for (const char* key : {"currentCash", "interest", "withDrawcash", "remainderCash", "levleRecordId"}) {
    SCOPED_TRACE(key);
    QJsonObject broken = full;
    broken.remove(QString::fromLatin1(key));
    EXPECT_FALSE(FxCashModel::fromJson(broken));
    broken.insert(QString::fromLatin1(key), "1");
    EXPECT_FALSE(FxCashModel::fromJson(broken));
    broken.insert(QString::fromLatin1(key), QJsonValue());
    EXPECT_FALSE(FxCashModel::fromJson(broken));
  }
}

class TransferPageTest : public MoneyDialogFixture {
 protected:
  void SetUp() override {
    // The base opens the session and the window first. A rate of 0 is the default, so submitting
    // shows no confirmation unless a test serves another rate.
    MoneyDialogFixture::SetUp();
    answer(kTransferList, transferAccounts(4));
    answer(kTransferQuery, fxFigures(20000, 0));
  }

  MyTransferLogic::Services services() {
    MyTransferLogic::Services s;
    // `stockLogin` is read when the dialog asks, so a test sets it before open().
    s.isStockLogin = [this](QObject*, std::function<void(bool)> done) { done(stockLogin); };
    s.userId = [](QObject*, std::function<void(qint64)> done) { done(kUser); };
    s.accountNo = [] { return QStringLiteral("80004646"); };
    return s;
  }
  // `accounts` has to match the number the broker serves, or the wait fails. Without a login no
  // list is requested, so there is nothing to wait for.
  MyTransferPage* open(int accounts = 4) {
    auto* page = Dialog::presentNew<MyTransferPage>(window.get(), new MyTransferLogic(services()));
    if (stockLogin) {
      EXPECT_TRUE(waitUntil([&] { return page->logic()->state()->accounts.size() == accounts; }));
    }
    return page;
  }
  // Null when no pop-up is showing, or when the one showing holds no account list.
  static MyTransferPopPage* shownAccounts() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    return layer ? layer->findChild<MyTransferPopPage*>() : nullptr;
  }
  void chooseAccount(MyTransferPage* page, bool source, int row) {
    QTest::mouseClick((source ? page->sourceChooser() : page->targetChooser())->box(), Qt::LeftButton);
    MyTransferPopPage* list = shownAccounts();
    ASSERT_NE(list, nullptr);
    // Chooses through the list's own method instead of a click on the row. The pop-up has to be
    // gone before the next step, since the manager is shared and shownAccounts() looks at its
    // current entry.
    list->choose(row);
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
    drainEvents();
  }
  // `index` counts from 1, as the logic does, while the boxes count from 0: 1 is HKD in box 0, and
  // 3 is USD in box 2.
  void chooseCurrency(MyTransferPage* page, int index) {
    const int before = calls(kTransferQuery);
    pick(page->currencyChoices()[index - 1]);
    // Without a source account no query is sent, and waiting for one would time out.
    if (!page->logic()->state()->sourceId.isEmpty()) {
      ASSERT_TRUE(waitForCalls(kTransferQuery, before + 1));
    }
    // As many loadings dismissed as shown means no query is still pending, so the limit on screen
    // is that of the last reply.
    ASSERT_TRUE(waitUntil([&] { return loading.calls.count("show") == loading.calls.count("dismiss"); }));
    drainEvents();
  }
  // Accounts 0 → 1 in HKD with `amount` typed.
  MyTransferPage* filled(const QString& amount) {
    MyTransferPage* page = open();
    // The source comes before the currency so that chooseCurrency() has a query to wait for, and
    // the limit is known when the amount is submitted.
    chooseAccount(page, true, 0);
    chooseAccount(page, false, 1);
    chooseCurrency(page, 1);
    type(page->amountField(), amount);
    return page;
  }
  // The transfer's own body as sent, "userid" included.
  QString transferBody() const {
    // body() leaves "userid" out as a common parameter, so the text is put together here. Its
    // order is that of the list below, whatever order the request used.
    OrderedJsonMap own;
    const OrderedJsonMap sent = core->lastOutcome(kTransferSubmit)->params;
    for (const char* key : {"userid", "sourceid", "targetid", "money", "mark", "currency"})
      own.insert(QString::fromLatin1(key), sent.value(QString::fromLatin1(key)));
    return QString::fromUtf8(own.toJson());
  }

  bool stockLogin = true;
};

TEST_F(TransferPageTest, WithoutALoggedInAccountNoListIsAskedAndThePopUpsAreEmpty) {
  stockLogin = false;
  MyTransferPage* page = open();
  drainEvents();
  EXPECT_EQ(calls(kTransferList), 0);
  QTest::mouseClick(page->sourceChooser()->box(), Qt::LeftButton);
  ASSERT_NE(shownAccounts(), nullptr);
  // The pop-up still opens, but with no accounts it has no height.
  EXPECT_EQ(shownAccounts()->height(), 0);
}

TEST_F(TransferPageTest, TheListIsAskedForTheUserAndShownWithCodesAndNames) {
  MyTransferPage* page = open();
  // body() drops the user id, so the next line reads it from the recorded request itself.
  EXPECT_EQ(body(kTransferList).toJson(), R"({"sourceid":null,"targetid":null,"money":0,"mark":null,"currency":null})");
  EXPECT_EQ(core->lastOutcome(kTransferList)->params.value("userid").toString(), QString::number(kUser));
  EXPECT_EQ(page->nameField()->value(), "证券 80004646");
  chooseAccount(page, true, 2);
  EXPECT_EQ(page->logic()->state()->sourceText, "JG3  账户3");
  EXPECT_EQ(page->logic()->state()->sourceId, "4603");
}

TEST_F(TransferPageTest, ChecksRunInOrderAndRefusalsSendNothing) {
  // -1 leaves an account unpicked and 0 leaves the currency unpicked. The rows follow the order of
  // the checks, each passing the ones before it: accounts, currency, two different accounts, an
  // amount, more than zero, within the limit. The limit is the 20000 served by SetUp, so 20000.01
  // is the smallest amount over it.
  const struct {
    const char* what;
    int source, target, currency;
    const char* amount;
    const char* toast;
  } cases[] = {
      {"only a currency", -1, -1, 1, "100", "请选择转出账号"},
      {"no receiving account", 0, -1, 1, "100", "请选择转入账号"},
      {"both accounts, no currency", 0, 1, 0, "100", "请选择任意一种转出币种"},
      {"the same account twice", 0, 0, 1, "100", "转入转出账号不能相同"},
      {"no amount", 0, 1, 1, "", "请输入转账金额"},
      {"zero", 0, 1, 1, "0", "转账金额不能为0"},
      {"zero with decimals", 0, 1, 1, "0.00", "转账金额不能为0"},
      {"a cent over the limit", 0, 1, 1, "20000.01", "转账金额不能多于参考可转金额"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toasts.texts.clear();
    MyTransferPage* page = open();
    if (c.source >= 0) chooseAccount(page, true, c.source);
    if (c.target >= 0) chooseAccount(page, false, c.target);
    if (c.currency) chooseCurrency(page, c.currency);
    type(page->amountField(), QString::fromUtf8(c.amount));
    click(page->submitButton());
    // Compared right after the click, so the refusal may not depend on a reply.
    EXPECT_EQ(toasts.texts, QStringList{QString::fromUtf8(c.toast)});
    page->close();
    drainEvents();
  }
  EXPECT_EQ(calls(kTransferSubmit), 0);
}

TEST_F(TransferPageTest, AccountsWithTheSameCodeAndNameAreStillTwo) {
  QJsonArray twins = transferAccounts(2);
  QJsonObject second = twins[1].toObject();
  second.insert("organCode", "JG1");
  second.insert("name", "账户1");
  twins[1] = second;
  // Replaces the four accounts from SetUp; it has to come before open(2), which requests the list
  // and waits for two.
  answer(kTransferList, twins);
  MyTransferPage* page = open(2);
  chooseAccount(page, true, 0);
  chooseAccount(page, false, 1);
  chooseCurrency(page, 1);
  type(page->amountField(), QStringLiteral("1"));
  click(page->submitButton());
  EXPECT_EQ(toasts.texts, QStringList{"转入转出账号不能相同"});
}

TEST_F(TransferPageTest, AnAmountEqualToTheLimitIsSentOnceWithIdsAsText) {
  MyTransferPage* page = filled(QStringLiteral("20000"));
  EXPECT_EQ(page->transferableLabel()->text(), "20,000.00");
  // Return in the amount field must not submit, even though the form is complete.
  QTest::keyClick(page->amountField()->field(), Qt::Key_Return);
  drainEvents();
  EXPECT_EQ(calls(kTransferSubmit), 0);
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("提交成功"))) << toasts.texts.join(u'|').toStdString();
  EXPECT_EQ(calls(kTransferSubmit), 1);
  // The ids go out as text but the money as a number, without the separators the field shows. An
  // untouched remark is an empty string, not null.
  EXPECT_EQ(transferBody(),
            R"({"userid":null,"sourceid":"4601","targetid":"4602","money":20000,"mark":"","currency":"HKD"})");
  EXPECT_TRUE(waitUntil([] { return openOf<MyTransferPage>() == nullptr; }));
}

// The remark takes 20 characters as the user sees them: an emoji as the
// 20th reaches the request whole however it is entered.
TEST_F(TransferPageTest, AnEmojiAsTheRemarksLastCharacterIsSentWhole) {
  // With the emoji, which takes two UTF-16 units, the remark has 20 characters but 21 units, so a
  // limit counted in units would split it. The "y" is character 21 and has to be dropped.
  const QString start(19, u'x');
  for (const TextEntry::Way way : TextEntry::kWays) {
    SCOPED_TRACE(TextEntry::name(way));
    MyTransferPage* page = filled(QStringLiteral("100"));
    TextEntry::enter(page->remarkField()->field(), start + QStringLiteral("😀y"), way);
    toasts.texts.clear();
    click(page->submitButton());
    ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }, kRoundTripBoundMs));
    ASSERT_EQ(toasts.texts, QStringList{"提交成功"});
    EXPECT_EQ(core->lastOutcome(kTransferSubmit)->params.value("mark").toString(), start + QStringLiteral("😀"));
    // The dialog closes after the success; the next way of entry starts only when it is gone.
    ASSERT_TRUE(waitUntil([] { return openOf<MyTransferPage>() == nullptr; }));
  }
}

TEST_F(TransferPageTest, APenaltyAsksFirstAndTheConfirmationShowsTheEstimates) {
  // Served before filled(), because the rate arrives with the query sent while the form is being
  // filled.
  answer(kTransferQuery, fxFigures(20000, 0.02));
  MyTransferPage* page = filled(QStringLiteral("5000"));
  type(page->remarkField(), QStringLiteral("rent"));
  click(page->submitButton());
  TransferFxPage* confirm = openOf<TransferFxPage>();
  ASSERT_NE(confirm, nullptr);
  // The first submit only opens the confirmation; nothing has reached the broker yet.
  EXPECT_EQ(calls(kTransferSubmit), 0);
  QStringList shown;
  for (QLabel* value : confirm->valueLabels()) shown << value->text();
  // The penalty is 5,000 * 0.02 = 100, which leaves 4,900 of the amount, and 20,000 - 5,000 =
  // 15,000 stays in the account.
  EXPECT_EQ(shown, (QStringList{"20,000.00  HKD", "5,000.00  HKD", "100.00  HKD", "4,900.00  HKD", "15,000.00  HKD"}));
  EXPECT_EQ(confirm->panel()->width(), 360);
  drainEvents();
  render(confirm->panel(), QStringLiteral("transfer-fx"));
  doubleClick(confirm->submitButton());
  // One confirmed transfer closes both dialogs, and the double click still sends a single request.
  ASSERT_TRUE(waitUntil([] { return openOf<MyTransferPage>() == nullptr && openOf<TransferFxPage>() == nullptr; }));
  EXPECT_EQ(calls(kTransferSubmit), 1);
  EXPECT_EQ(transferBody(),
            R"({"userid":null,"sourceid":"4601","targetid":"4602","money":5000,"mark":"rent","currency":"HKD"})");
}

TEST_F(TransferPageTest, StaleAndFailedQueriesLeaveNoLimitOfAnotherChoice) {
  MyTransferPage* page = filled(QStringLiteral("100"));
  EXPECT_EQ(page->transferableLabel()->text(), "20,000.00");
  refuse(kTransferQuery, QStringLiteral("查询失败"));
  chooseCurrency(page, 3);
  ASSERT_TRUE(waitForToast(QStringLiteral("查询失败")));
  // A failed query clears the 20,000.00 of the former currency instead of leaving it up. With no
  // limit known, even 100 is refused as too much.
  EXPECT_EQ(page->transferableLabel()->text(), "--");
  click(page->submitButton());
  EXPECT_EQ(toasts.texts.last(), "转账金额不能多于参考可转金额");

  // Source 4603 is chosen and at once 4601 again: only 4601's figure may show.
  core->handle("POST", kTransferQuery, [](const RestCall& call) {
    // In this query "userid" carries the source account's id, which lets the broker give each
    // account its own figure: 300 for 4601 and 999 for the other.
    const bool first = call.params.value("userid").toString() == QLatin1String("4601");
    return RestCore::ok(fxFigures(first ? 300 : 999, 0));
  });
  const int before = calls(kTransferQuery);
  // chooseAccount() does not wait for the query, so the second choice can be made while the first
  // is still unanswered. Both replies are then awaited, as the one for 4603 could otherwise arrive
  // after the check and put up 999.
  chooseAccount(page, true, 2);
  chooseAccount(page, true, 0);
  ASSERT_TRUE(waitForCalls(kTransferQuery, before + 2));
  ASSERT_TRUE(waitUntil([&] { return loading.calls.count("show") == loading.calls.count("dismiss"); }));
  drainEvents();
  EXPECT_EQ(page->transferableLabel()->text(), "300.00");
  // The currency chosen earlier stays in force when the source account changes.
  EXPECT_EQ(core->lastOutcome(kTransferQuery)->params.value("currency").toString(), "USD");
}

TEST_F(TransferPageTest, TheSuffixFollowsTheCurrency) {
  MyTransferPage* page = open();
  EXPECT_EQ(page->amountField()->suffix()->text(), "");
  // No source is chosen here, so these choices send no query and the suffix has to follow from the
  // choice alone.
  for (int index : {3, 2, 1}) {
    chooseCurrency(page, index);
    EXPECT_EQ(page->amountField()->suffix()->text(), MyTransferLogic::currencyOf(index));
  }
}

TEST_F(TransferPageTest, PopUpsOpenUnderTheChoosersAndFitTheirAccounts) {
  for (int count : {4, 12}) {
    SCOPED_TRACE(count);
    answer(kTransferList, transferAccounts(count));
    MyTransferPage* page = open(count);
    const QPoint anchor = page->sourceChooser()->parentWidget()->mapToGlobal(QPoint(0, 0));
    for (bool source : {true, false}) {
      page->transferClick(source);
      MyTransferPopPage* list = shownAccounts();
      ASSERT_NE(list, nullptr);
      // Rows are 30 high and the list stops growing at ten: 4 accounts give 120, and 12 give 300
      // instead of 360.
      EXPECT_EQ(list->height(), count <= 10 ? 30 * count : 300);
      EXPECT_EQ(list->width(), 220);
      // Both pop-ups are placed from the same anchor, the source chooser's parent; the target's
      // list opens 120 lower than the source's.
      EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), anchor + QPoint(96, source ? 26 : 146));
      // Closed before the other chooser opens, so shownAccounts() finds the new list and not this
      // one.
      PopToastManager::instance().dismiss();
    }
    page->close();
    drainEvents();
  }
}

TEST_F(TransferPageTest, LooksRightInBothLanguages) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    Texts::setLocale(QString::fromLatin1(locale));
    MyTransferPage* page = filled(QStringLiteral("12345.6"));
    // Lets pending layout work finish before the panel is measured and drawn.
    drainEvents();
    EXPECT_EQ(page->panel()->width(), 360);
    render(page->panel(), QStringLiteral("transfer-") + QString::fromLatin1(locale));
    page->close();
    drainEvents();
  }
}
