/*
 * Opens the time picker on a test window, types into its hour and minute fields, and checks the
 * optional time it answers with. The fixture's callback appends each answer to a list, so a
 * missing or repeated answer shows up in the list's size, and notes whether the picker was still
 * visible at that moment. A confirmed time arrives as a value, while cancelling or closing arrives
 * as nullopt. The last test calls the text-to-time conversion directly, without a window.
 */
#include "widgets/dialog/time_picker_dialog.h"

#include "widgets/dialog/dialog_button.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

class TimePickerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { window = makeTestWindow(); }
  // Closing a picker makes it answer, and the callback writes to this fixture, so a picker left
  // open is closed here while the answer list still exists.
  void TearDown() override {
    if (picker) picker->close();
    drainEvents();
  }

  void openAt(const QTime& initial) {
    picker = TimePickerDialog::open(window.get(), initial, [this](std::optional<QTime> time) {
      answers.push_back(time);
      visibleAtAnswer = picker && picker->isVisible();
    });
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker.data()));
  }
  // Clears the field by key before typing, so an empty text leaves it empty, and sends real key
  // events so that the field's own input limits apply.
  void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }

  std::unique_ptr<QWidget> window;
  QPointer<TimePickerDialog> picker;
  std::vector<std::optional<QTime>> answers;
  bool visibleAtAnswer = true;
};

TEST_F(TimePickerDialogTest, OpensOnTheGivenTimeWithItsTextsAndAccent) {
  openAt(QTime(9, 5));
  EXPECT_EQ(picker->hourField()->text(), "09");
  EXPECT_EQ(picker->minuteField()->text(), "05");
  EXPECT_EQ(picker->helpLabel()->text(), "请选择时间");
  EXPECT_EQ(picker->cancelButton()->text(), "取消");
  EXPECT_EQ(picker->confirmButton()->text(), "确定");
  EXPECT_EQ(picker->confirmButton()->background(), QColor::fromRgba(0xFFF4B019));
  EXPECT_EQ(picker->errorLabel()->text(), "输入时间不合法");
  EXPECT_FALSE(picker->errorLabel()->isVisible());
  QStringList units;
  for (QLabel* label : picker->panel()->findChildren<QLabel*>()) units << label->text();
  EXPECT_TRUE(units.contains("小时"));
  EXPECT_TRUE(units.contains("分钟"));
  EXPECT_TRUE(picker->hourField()->hasFocus());
}

TEST_F(TimePickerDialogTest, ConfirmAnswersTheTypedTimeOnceAfterClosing) {
  openAt(QTime(14, 55));
  type(picker->hourField(), "10");
  type(picker->minuteField(), "5");
  picker->confirm();
  // The first confirm() has closed the picker but not yet deleted it, so this call still reaches a
  // live object and must add no second answer.
  picker->confirm();  // a second press before the dialog is gone
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], QTime(10, 5));
  EXPECT_FALSE(visibleAtAnswer);
  EXPECT_TRUE(waitUntil([this] { return picker.isNull(); }));
}

TEST_F(TimePickerDialogTest, ReturnInAFieldConfirms) {
  openAt(QTime(9, 30));
  type(picker->minuteField(), "45");
  QTest::keyClick(picker->minuteField(), Qt::Key_Return);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], QTime(9, 45));
}

TEST_F(TimePickerDialogTest, AnInvalidTimeStaysOpenWithItsMessageUntilEdited) {
  const struct {
    const char* hour;
    // Digits only, so the fields accept them and the refusal comes from confirming: an hour or
    // minute just past its range, an empty field, then both out of range.
    const char* minute;
  } cases[] = {{"24", "00"}, {"12", "60"}, {"", "30"}, {"9", ""}, {"99", "99"}};
  openAt(QTime(9, 30));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    type(picker->hourField(), c.hour);
    type(picker->minuteField(), c.minute);
    tap(picker->confirmButton());
    EXPECT_TRUE(answers.empty());
    ASSERT_FALSE(picker.isNull());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->errorLabel()->isVisible());
  }
  // The minute field still holds "99" from the last case, so the message goes because of the edit,
  // not because the time has become valid.
  type(picker->hourField(), "11");
  EXPECT_FALSE(picker->errorLabel()->isVisible());
  type(picker->minuteField(), "00");
  tap(picker->confirmButton());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], QTime(11, 0));
}

TEST_F(TimePickerDialogTest, FieldsTakeDigitsOnlyAndTwoAtMost) {
  openAt(QTime(9, 30));
  // The letter and the colon are dropped, "1" and "2" fill the field, and "3" and "4" find no
  // room.
  type(picker->hourField(), "1a:234");
  EXPECT_EQ(picker->hourField()->text(), "12");
}

TEST_F(TimePickerDialogTest, CancelAndAnyOtherCloseAnswerNothingOnce) {
  openAt(QTime(9, 30));
  tap(picker->cancelButton());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::nullopt);

  // Emptied so that the second picker's single answer is counted on its own.
  answers.clear();
  openAt(QTime(9, 30));
  picker->close();
  drainEvents();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::nullopt);
}

TEST_F(TimePickerDialogTest, UpAndDownStepTheFocusedFieldRoundTheClock) {
  openAt(QTime(23, 0));
  QTest::keyClick(picker->hourField(), Qt::Key_Up);
  EXPECT_EQ(picker->hourField()->text(), "00");
  picker->minuteField()->setFocus();
  QTest::keyClick(picker->minuteField(), Qt::Key_Down);
  // Minutes wrap from 00 to 59 without borrowing from the hour, which stays at 00; the answer is
  // therefore 0:59.
  EXPECT_EQ(picker->minuteField()->text(), "59");
  tap(picker->confirmButton());
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], QTime(0, 59));
}

TEST(TimePickerReadTime, ReadsOnlyTimesOfTheDay) {
  EXPECT_EQ(TimePickerDialog::readTime("0", "0"), QTime(0, 0));
  EXPECT_EQ(TimePickerDialog::readTime("23", "59"), QTime(23, 59));
  EXPECT_EQ(TimePickerDialog::readTime("07", "5"), QTime(7, 5));
  // A sign, a trailing space or a third digit is refused rather than trimmed or cut, while a
  // single digit is fine.
  EXPECT_EQ(TimePickerDialog::readTime("-1", "5"), std::nullopt);
  EXPECT_EQ(TimePickerDialog::readTime("1 ", "5"), std::nullopt);
  EXPECT_EQ(TimePickerDialog::readTime("123", "5"), std::nullopt);
}
