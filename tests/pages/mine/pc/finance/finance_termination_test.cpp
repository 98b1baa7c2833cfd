/*
 * Tests the three dialogs of an early termination: the application with its figures, the signing
 * with its two boxes, and the confirmation letter. They are opened directly over the fixture's
 * window and worked with real clicks, while the test either holds the answer callback itself or
 * lets the test server reply. A dialog that closes is destroyed a little later, so QPointers are
 * used to see whether it has gone or stayed.
 */
#include "finance_test_support.h"

#include "pages/mine/pc/finance/finance_ahead_over_logic.h"
#include "pages/mine/pc/finance/finance_ahead_over_page.h"
#include "pages/mine/pc/finance/finance_check_box.h"
#include "pages/mine/pc/finance/finance_over_apply.h"
#include "pages/mine/pc/finance/finance_over_confirm.h"
#include "support/double_click.h"
#include "utils/translation/texts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Keeps the language and the open dialogs of one test from reaching the next.
class FinanceTerminationTest : public FinanceFixture {
 protected:
  // The base has to run first, since it is followed by a use of the window. The language is saved
  // before a test can change it.
  void SetUp() override {
    FinanceFixture::SetUp();
    locale = Texts::localeName();
    window->show();
  }
  // Undoes the set-up in reverse. Dialogs are closed and pending events run while the window and
  // the rest of the fixture still exist; the base is torn down last.
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) d->close();
    drainEvents();
    Texts::setLocale(locale);
    FinanceFixture::TearDown();
  }

  // Finds a dialog that the code under test opened by itself, for which the test has no pointer.
  // It returns the first open one of type D, or null if there is none.
  template <class D>
  static D* openOf() {
    for (Dialog* d : Dialog::openDialogs())
      if (auto* found = dynamic_cast<D*>(d)) return found;
    return nullptr;
  }

  // A tap on the backdrop outside the panel.
  static void tapOutside(Dialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2)); }

  QString locale;
};

namespace {

TEST_F(FinanceTerminationTest, TheApplicationShowsTheFiguresLaidOutForTheLanguage) {
  struct Case {
    const char* locale;
    int indent;
    const char* lineHeight;
  };
  // The note starts at 20 plus the indent, so at 110 in Chinese and at 40 in English.
  const Case cases[] = {{"zh_CN", 90, "line-height:170%"}, {"en_US", 20, "line-height:100%"}};
  for (const Case& c : cases) {
    Texts::setLocale(QString::fromLatin1(c.locale));
    // A fresh dialog for each language, since the layout is checked as it stands right after
    // opening.
    auto* dialog = Dialog::presentNew<FinanceOverApply>(
        window.get(), [](FinanceDone) {}, 100000, "1234.5", 98765.5);
    EXPECT_EQ(dialog->panel()->size(), QSize(390, 344));
    EXPECT_EQ(dialog->figures()[0]->text(), "100,000.00");
    EXPECT_EQ(dialog->figures()[1]->text(), "1,234.50");
    EXPECT_EQ(dialog->figures()[2]->text(), "98,765.50");
    EXPECT_EQ(dialog->estimateNote()->mapTo(dialog->panel(), QPoint(0, 0)).x(), 20 + c.indent);
    EXPECT_TRUE(dialog->intro()->text().contains(QLatin1String(c.lineHeight))) << c.locale;
    render(dialog, QStringLiteral("finance-over-apply-%1").arg(c.locale));
    dialog->close();
    drainEvents();
  }
  // A penalty that is no number is shown as it came, where "1234.5" above was formatted to
  // 1,234.50.
  auto* noPenalty = Dialog::presentNew<FinanceOverApply>(
      window.get(), [](FinanceDone) {}, 1, "null", 2);
  EXPECT_EQ(noPenalty->figures()[1]->text(), "null");
}

TEST_F(FinanceTerminationTest, TheApplicationConfirmsOnceAndStaysAfterAFailure) {
  int asked = 0;
  // Keeps the answer open, so the test decides when and how the request ends. The second click of
  // the double click falls into that time and must not ask again.
  FinanceDone pending;
  QPointer<FinanceOverApply> dialog = Dialog::presentNew<FinanceOverApply>(
      window.get(),
      [&](FinanceDone done) {
        ++asked;
        pending = std::move(done);
      },
      1, "null", 2);
  doubleClick(dialog->confirmButton());
  EXPECT_EQ(asked, 1);
  // A failure hands the button back for another try, and the next click raises the count to 2. The
  // later success closes the dialog.
  pending(false);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->confirmButton()->isEnabled());
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  EXPECT_EQ(asked, 2);
  pending(true);
  EXPECT_TRUE(waitUntil([&] { return !dialog; }));
  // "取消" and a tap outside close without asking.
  auto* cancelled = Dialog::presentNew<FinanceOverApply>(
      window.get(), [&](FinanceDone) { ++asked; }, 1, "1", 2);
  QPointer<FinanceOverApply> watchCancelled = cancelled;
  QTest::mouseClick(cancelled->cancelButton(), Qt::LeftButton);
  QPointer<FinanceOverApply> tapped = Dialog::presentNew<FinanceOverApply>(
      window.get(), [&](FinanceDone) { ++asked; }, 1, "1", 2);
  tapOutside(tapped);
  EXPECT_TRUE(waitUntil([&] { return !watchCancelled && !tapped; }));
  // Still 2: neither of the two dialogs closed above has called its callback.
  EXPECT_EQ(asked, 2);
}

TEST_F(FinanceTerminationTest, TheLetterFillsItsParagraphsEscapedAndClosesAsOpened) {
  Texts::setLocale(QStringLiteral("en_US"));
  // The name contains markup on purpose, and the last argument lets a tap outside close the
  // letter.
  QPointer<FinanceOverConfirm> letter =
      Dialog::presentNew<FinanceOverConfirm>(window.get(), QStringLiteral("<b>Wu</b>"), QStringLiteral("2026-12-16"),
                                             100000, QStringLiteral("null"), 98765.5, true);
  // Wider than its Chinese 420 so that the English title shows whole.
  const QLabel* title = nullptr;
  for (const QLabel* label : letter->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("Financing Early Termination Confirmation")) title = label;
  ASSERT_TRUE(title);
  // Compares the width of the text with the room inside the label, so a title that would be cut
  // fails.
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
      << title->text().toStdString();
  // ASSERT, because the lines below index up to paragraph 4.
  ASSERT_EQ(letter->paragraphs().size(), 5);
  // The tags must arrive as visible characters, or a name could change the formatting of the
  // letter.
  EXPECT_TRUE(letter->paragraphs()[0]->text().contains("Dear customer &lt;b&gt;Wu&lt;/b&gt;,"));
  EXPECT_TRUE(letter->paragraphs()[2]->text().contains("2026-12-16"));
  EXPECT_TRUE(letter->paragraphs()[3]->text().contains("100,000.00"));
  EXPECT_TRUE(letter->paragraphs()[3]->text().contains("null"));
  EXPECT_TRUE(letter->paragraphs()[3]->text().contains("98,765.50"));
  EXPECT_TRUE(letter->paragraphs()[4]->text().contains("line-height:180%"));
  render(letter, "finance-letter-en");
  tapOutside(letter);
  EXPECT_TRUE(waitUntil([&] { return !letter; }));

  Texts::setLocale(QStringLiteral("zh_CN"));
  QPointer<FinanceOverConfirm> kept =
      Dialog::presentNew<FinanceOverConfirm>(window.get(), "吴提醒", "2026-12-16", 1, "1234.5", 2, false);
  EXPECT_EQ(kept->panel()->width(), 390);
  EXPECT_TRUE(kept->paragraphs()[0]->text().contains("尊敬的吴提醒客户"));
  tapOutside(kept);
  // Closing would take effect through the event loop, so the letter gets the chance to go before
  // it is found still there.
  drainEvents();
  EXPECT_TRUE(kept);
}

TEST_F(FinanceTerminationTest, SigningNeedsBoxOneAndSendsTheWithdrawalChoiceOnce) {
  QPointer<FinanceAheadOverPage> page = Dialog::presentNew<FinanceAheadOverPage>(window.get(), 7049);
  EXPECT_EQ(page->panel()->width(), 390);
  EXPECT_EQ(page->confirmButton()->width(), 100);
  // Confirming without box one ticked gives the toast and sends no request.
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(toasts.texts.last(), "请确认融资提前终止书");
  EXPECT_EQ(calls(kConfirmSign), 0);
  QTest::mouseClick(page->boxOne(), Qt::LeftButton);
  QTest::mouseClick(page->boxTwo(), Qt::LeftButton);
  EXPECT_TRUE(page->boxOne()->isTicked());
  EXPECT_EQ(page->boxOne()->shownColor(), QColor(0xFFF4B019));
  render(page, "finance-signing");
  // A double click sends one request.
  doubleClick(page->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !page; }));
  drainEvents();
  EXPECT_EQ(calls(kConfirmSign), 1);
  // Box two ticked is sent as 1. Comparing the whole text also proves that no further field is
  // sent.
  EXPECT_EQ(body(kConfirmSign).toJson(), QByteArray(R"({"applyId":7049,"defaultDraw":1})"));
  EXPECT_EQ(toasts.texts.last(), "已确认融资终止");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(statusOf(7049), "stop");
}

TEST_F(FinanceTerminationTest, TheSigningButtonIsWiderInEnglish) {
  Texts::setLocale(QStringLiteral("en_US"));
  auto* page = Dialog::presentNew<FinanceAheadOverPage>(window.get(), 7049);
  EXPECT_EQ(page->confirmButton()->width(), 140);
  render(page, "finance-signing-en");
}

TEST_F(FinanceTerminationTest, BoxTwoAloneSendsTwoWhenUnticked) {
  QPointer<FinanceAheadOverPage> page = Dialog::presentNew<FinanceAheadOverPage>(window.get(), 7049);
  QTest::mouseClick(page->boxOne(), Qt::LeftButton);
  // Ticked and unticked again, box two counts as not chosen. The choice is still sent, as 2, and
  // not left out.
  QTest::mouseClick(page->boxTwo(), Qt::LeftButton);
  QTest::mouseClick(page->boxTwo(), Qt::LeftButton);
  EXPECT_FALSE(page->boxTwo()->isTicked());
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !page; }));
  EXPECT_EQ(body(kConfirmSign).value("defaultDraw").toInteger(), 2);
}

TEST_F(FinanceTerminationTest, AFailedSigningKeepsTheDialogAndItsBoxes) {
  QPointer<FinanceAheadOverPage> page = Dialog::presentNew<FinanceAheadOverPage>(window.get(), 7049);
  refuse(kConfirmSign, "签署失败");
  QTest::mouseClick(page->boxOne(), Qt::LeftButton);
  QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
  // last() must not be called on an empty list, so the emptiness check comes first.
  ASSERT_TRUE(waitUntil([&] { return !toasts.texts.isEmpty() && toasts.texts.last() == "签署失败"; }));
  drainEvents();
  // The dialog has to be alive before its boxes are read; a null QPointer would crash the test.
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->boxOne()->isTicked());
  EXPECT_TRUE(page->confirmButton()->isEnabled());
  EXPECT_EQ(refreshes, 0);
}

TEST_F(FinanceTerminationTest, TheLinkOpensTheLetterOverTheSigningWithoutTickingTheBox) {
  QPointer<FinanceAheadOverPage> page = Dialog::presentNew<FinanceAheadOverPage>(window.get(), 7049);
  QTest::mouseClick(page->letterLink(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return openOf<FinanceOverConfirm>() != nullptr; }));
  EXPECT_EQ(body(kSignDetail).value("applyId").toInteger(), 7049);
  QPointer<FinanceOverConfirm> letter = openOf<FinanceOverConfirm>();
  // Over the signing dialog a tap beside the letter does nothing, so it is closed by a call below.
  EXPECT_EQ(letter->backdrop(), Dialog::Backdrop::IgnoreTaps);
  EXPECT_TRUE(letter->paragraphs()[3]->text().contains("1,234.50"));
  letter->close();
  drainEvents();
  // The click on the link must not count as a click on the box, as reading the letter is no
  // consent to it.
  EXPECT_FALSE(page->boxOne()->isTicked());
  EXPECT_FALSE(page->boxTwo()->isTicked());
}

}  // namespace
