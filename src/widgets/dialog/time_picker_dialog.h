#pragma once

#include "common/fixed_colors.h"
#include "widgets/dialog/dialog.h"

#include <QTime>

#include <functional>
#include <optional>

class DialogButton;
class QLabel;
class QLineEdit;

// The time-of-day picker of every order screen: an hour and a minute field
// (24-hour clock) under the help text "请选择时间", with "取消" and "确定".
// It does not block: the answer comes through the callback, once, with the
// time chosen or nothing when the picker was cancelled or closed any other
// way. A text that is no time (hour 0-23, minute 0-59) keeps the picker open
// and shows "输入时间不合法". Up and Down step the focused field, wrapping
// around. The fields' frame and the confirm button take the accent colour.
//
//   TimePickerDialog::open(window, QTime(9, 30), [](std::optional<QTime> t) { ... });
class TimePickerDialog final : public Dialog {
 public:
  static constexpr QRgb kAccent = FixedColors::kAccent;
  static constexpr int kWidth = 280;
  static constexpr int kPadding = 20;
  static constexpr int kHelpPx = 14;
  static constexpr int kFieldWidth = 72;
  static constexpr int kFieldHeight = 48;
  static constexpr int kFieldPx = 26;
  static constexpr int kFieldRadius = 4;
  static constexpr int kUnitPx = 12;
  static constexpr int kUnitGap = 6;
  static constexpr int kColonWidth = 24;
  static constexpr int kErrorPx = 12;
  static constexpr int kSectionGap = 14;
  static constexpr int kButtonGap = 12;

  using Answer = std::function<void(std::optional<QTime>)>;

  // An invalid `initial` opens on 00:00.
  TimePickerDialog(QWidget* window, const QTime& initial, Answer answer);

  // Builds and shows the picker over `window`.
  static TimePickerDialog* open(QWidget* window, const QTime& initial, Answer answer);

  // The time the two texts name, or nothing (empty, not digits, out of range).
  static std::optional<QTime> readTime(const QString& hour, const QString& minute);

  // "确定": the time typed, or the invalid-input text when it is none.
  void confirm();
  void cancel();

  QLineEdit* hourField() const { return hour_; }
  QLineEdit* minuteField() const { return minute_; }
  QLabel* errorLabel() const { return error_; }
  QLabel* helpLabel() const { return help_; }
  DialogButton* cancelButton() const { return cancel_; }
  DialogButton* confirmButton() const { return confirm_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* addField(QLayout* row, const QString& label, int value);
  void step(QLineEdit* field, int delta);
  void finish(std::optional<QTime> time);

  Answer answer_;
  QLabel* help_ = nullptr;
  QLineEdit* hour_ = nullptr;
  QLineEdit* minute_ = nullptr;
  QLabel* error_ = nullptr;
  DialogButton* cancel_ = nullptr;
  DialogButton* confirm_ = nullptr;
  bool answered_ = false;
};
