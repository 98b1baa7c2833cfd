/*
 * Drives the currency exchange dialog with key presses and mouse clicks, and checks the toasts
 * shown and the request the broker received. open() writes the available principal into the main
 * state before the dialog is built, and filled() adds the two currencies and an amount. Refusals
 * the dialog makes itself are checked straight after the click, while answers from the broker are
 * waited for. Toasts and request counts build up through a test, so loops clear the toasts for
 * each case.
 */
#include "money_dialog_fixture.h"

#include "support/text_entry.h"

#include "pages/mine/pc/exchange/exchange_logic.h"
#include "pages/mine/pc/exchange/exchange_page.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString kExchangePath = QStringLiteral("FinanceAppAPI/charge/exchangeCurrency");

}  // namespace

class ExchangePageTest : public MoneyDialogFixture {
 protected:
  // The principal is set before the dialog is presented. USD stays at 300, so a figure of 300.00
  // can only come from the USD account.
  ExchangePage* open(double hkdAvailable = 5000) {
    state->stockUnitAssetInfoHKD.fycash = hkdAvailable;
    state->stockUnitAssetInfoUSD.fycash = 300;
    return Dialog::presentNew<ExchangePage>(window.get());
  }
  // HKD into USD with `amount` typed.
  ExchangePage* filled(const QString& amount, double hkdAvailable = 5000) {
    ExchangePage* page = open(hkdAvailable);
    pick(page->outChoices()[0]);
    pick(page->inChoices()[2]);
    type(page->amountField(), amount);
    return page;
  }
};

TEST_F(ExchangePageTest, ChecksRunInOrderAndRefusalsSendNothing) {
  // An index of -1 leaves that currency unpicked. Several rows break more than one rule, and the
  // toast shows which check comes first: 1 is also more than -3.5, yet the shortage is reported. A
  // lone point becomes "0." in the field, so it counts as zero and not as a missing amount.
  const struct {
    const char* what;
    int out, in;
    const char* amount;
    double available;
    const char* toast;
  } cases[] = {
      {"nothing chosen, amount typed", -1, 2, "100", 5000, "请选择换出币种!"},
      {"no target", 0, -1, "100", 5000, "请选择换入币种!"},
      {"same currency", 0, 0, "100", 5000, "换汇币种不能相同!"},
      {"no amount", 0, 2, "", 5000, "请输入换汇换出"},
      {"a lone point", 0, 2, ".", 5000, "换汇换出需大于0!"},
      {"zero", 0, 2, "0.00", 5000, "换汇换出需大于0!"},
      {"negative available", 0, 2, "1", -3.5, "可用本金不足!"},
      {"a cent over", 0, 2, "5000.01", 5000, "请输入不超过可用本金的金额!"},
      {"0.29 available, a cent over", 0, 2, "0.30", 0.29, "请输入不超过可用本金的金额!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    toasts.texts.clear();
    ExchangePage* page = open(c.available);
    if (c.out >= 0) pick(page->outChoices()[c.out]);
    if (c.in >= 0) pick(page->inChoices()[c.in]);
    type(page->amountField(), QString::fromUtf8(c.amount));
    click(page->submitButton());
    // Compared without waiting and against the whole list, so a refusal has to come at once and as
    // a single toast.
    EXPECT_EQ(toasts.texts, QStringList{QString::fromUtf8(c.toast)});
    EXPECT_TRUE(page->isVisible());
    // A refused dialog stays open, so it is closed here before the next case presents its own.
    page->close();
    drainEvents();
  }
  EXPECT_EQ(calls(kExchangePath), 0);
}

TEST_F(ExchangePageTest, AvailablePrincipalIsCutToTheCentInDecimal) {
  // Digits past the cent are cut, not rounded: 1234.567 shows 1,234.56. The work has to be
  // decimal, because 0.29 * 100 as a double is just under 29 and cutting that would show 0.28. A
  // cut that leaves zero drops the minus sign, as -0.001 shows.
  const struct {
    double fycash;
    const char* shown;
  } cases[] = {{0.29, "0.29"}, {1234.567, "1,234.56"},       {-3.5, "-3.50"},    {-0.001, "0.00"},
               {1e-9, "0.00"}, {9876543.21, "9,876,543.21"}, {0.1 + 0.2, "0.30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ExchangePage* page = open(c.fycash);
    EXPECT_TRUE(page->availableLabel()->text().isEmpty());
    pick(page->outChoices()[0]);
    EXPECT_EQ(page->availableLabel()->text(), QString::fromUtf8(c.shown));
    page->close();
  }
}

TEST_F(ExchangePageTest, ChoosingTheSourceAgainRefreshesItsFigure) {
  ExchangePage* page = open(100);
  pick(page->outChoices()[0]);
  EXPECT_EQ(page->availableLabel()->text(), "100.00");
  // Written straight into the state, which tells the dialog nothing; the label keeps 100.00 until
  // changeIndex(0) reads the figure again.
  state->stockUnitAssetInfoHKD.fycash = 250.75;
  // A tap on the chosen box does nothing; the logic's own call refreshes.
  pick(page->outChoices()[0]);
  EXPECT_EQ(page->availableLabel()->text(), "100.00");
  page->logic()->changeIndex(0);
  EXPECT_EQ(page->availableLabel()->text(), "250.75");
  pick(page->outChoices()[2]);
  EXPECT_EQ(page->availableLabel()->text(), "300.00");
  EXPECT_TRUE(page->outChoices()[2]->isChosen());
  EXPECT_FALSE(page->outChoices()[0]->isChosen());
}

TEST_F(ExchangePageTest, AmountFieldFiltersAndSeparatesWhileTyping) {
  // The filter works key by key. A third decimal is refused, so 12.345 stops at 12.34; a second
  // point is dropped, so 1.2.3 becomes 1.23; digits after a leading zero are refused, so 00012
  // stays 0. The longest row stops after 16 digits.
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"1234567", "1,234,567"},
      {"12345.6", "12,345.6"},
      {".", "0."},
      {"12.345", "12.34"},
      {"1.2.3", "1.23"},
      {"1a2b", "12"},
      {"00012", "0"},
      {"-5", "5"},
      {"12345678901234567890", "1,234,567,890,123,456"},
  };
  ExchangePage* page = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // One dialog serves all rows, so what the last row left has to go first.
    clear(page->amountField());
    type(page->amountField(), QString::fromUtf8(c.keys));
    EXPECT_EQ(page->amountField()->text(), QString::fromUtf8(c.shown));
  }
  QString remark(60, QLatin1Char('x'));
  type(page->remarkField(), remark);
  EXPECT_EQ(page->remarkField()->text().size(), 50);
}

TEST_F(ExchangePageTest, AnAmountEqualToTheAvailableIsSentOnceAsTypedWithoutSeparators) {
  ExchangePage* page = filled("1234.5", 1234.5);
  page->remarkField()->field()->insert(QStringLiteral("学费"));
  EXPECT_EQ(page->amountField()->text(), "1,234.5");
  // The second click must not send a second request; the count below stays at 1.
  doubleClick(page->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("提交成功")));
  EXPECT_EQ(calls(kExchangePath), 1);
  EXPECT_EQ(sentBody(kExchangePath), R"({"currency":"HKD","tcurrency":"USD","amount":"1234.5","remark":"学费"})");
  // The dialog closes itself after a success, possibly later than the toast, hence the wait.
  EXPECT_TRUE(waitUntil([] { return openOf<ExchangePage>() == nullptr; }));

  // Every opening starts empty.
  ExchangePage* again = open();
  EXPECT_FALSE(again->outChoices()[0]->isChosen());
  EXPECT_TRUE(again->availableLabel()->text().isEmpty());
  EXPECT_TRUE(again->amountField()->text().isEmpty());
  EXPECT_EQ(again->logic()->state()->inIndex, -1);
}

// The remark takes 50 characters as the user sees them: however the 50th is
// entered, the request carries it whole, never half an emoji.
TEST_F(ExchangePageTest, TheRemarkIsSentInWholeCharactersHoweverItIsEntered) {
  // Counting UTF-16 units would cut these cases short: the emoji takes two units and the flag
  // four, so 49 letters and the flag make 53 units but 50 characters. The extra emoji typed after
  // them is character 51 and has to be dropped.
  const QString start(49, u'x');
  const struct {
    const char* what;
    QString last;  // entered after 49 characters, with one more after it
    QString sent;  // what the remark ends with
  } cases[] = {
      {"an emoji", QStringLiteral("😀"), QStringLiteral("😀")},
      {"a letter and its accent", QStringLiteral("e\u0301"), QStringLiteral("e\u0301")},
      {"a flag", QStringLiteral("🇭🇰"), QStringLiteral("🇭🇰")},
      {"a Chinese character", QStringLiteral("学"), QStringLiteral("学")},
  };
  for (const TextEntry::Way way : TextEntry::kWays) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(TextEntry::name(way)) + ", " + c.what);
      ExchangePage* page = filled("100");
      TextEntry::enter(page->remarkField()->field(), start + c.last + QStringLiteral("😀"), way);
      toasts.texts.clear();
      click(page->submitButton());
      // Waits for any toast, so that a refusal is reported by the next line with its text instead
      // of as a bare timeout.
      ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty(); }, kRoundTripBoundMs));
      ASSERT_EQ(toasts.texts, QStringList{"提交成功"});
      EXPECT_EQ(core->lastOutcome(kExchangePath)->params.value("remark").toString(), start + c.sent);
    }
  }
}

TEST_F(ExchangePageTest, EnterNeverSubmitsAndASecondClickWaitsForTheFirstReply) {
  ExchangePage* page = filled("100");
  QTest::keyClick(page->amountField()->field(), Qt::Key_Return);
  QTest::keyClick(page, Qt::Key_Enter);
  drainEvents();
  EXPECT_EQ(calls(kExchangePath), 0);
  click(page->submitButton());
  EXPECT_FALSE(page->submitButton()->isEnabled());
  // Calls the logic directly, past the disabled button, to show that it also ignores a second
  // submit while the first is pending.
  page->logic()->submitApply({});
  ASSERT_TRUE(waitForToast(QStringLiteral("提交成功")));
  EXPECT_EQ(calls(kExchangePath), 1);
}

TEST_F(ExchangePageTest, ARefusalShowsTheBrokersMessageAndKeepsTheInput) {
  refuse(kExchangePath, QStringLiteral("换汇金额超过HKD可用本金"));
  ExchangePage* page = filled("100");
  click(page->submitButton());
  ASSERT_TRUE(waitForToast(QStringLiteral("换汇金额超过HKD可用本金")));
  EXPECT_TRUE(page->isVisible());
  // The button was disabled for the request and has to come back, so the user can correct the
  // input and try again.
  EXPECT_TRUE(page->submitButton()->isEnabled());
  EXPECT_EQ(page->amountField()->text(), "100");
  EXPECT_TRUE(page->outChoices()[0]->isChosen());
}

TEST_F(ExchangePageTest, LooksRightInBothLanguages) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    // Set before the dialog is built, so its texts are made in this language. The amount exceeds
    // the 5000 available, which does not matter as nothing is submitted.
    Texts::setLocale(QString::fromLatin1(locale));
    ExchangePage* page = filled("12345.6");
    drainEvents();
    EXPECT_EQ(page->panel()->width(), 360);
    render(page->panel(), QStringLiteral("exchange-") + QString::fromLatin1(locale));
    page->close();
    drainEvents();
  }
}
