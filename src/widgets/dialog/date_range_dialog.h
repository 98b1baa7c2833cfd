#pragma once

#include "common/fixed_colors.h"
#include "widgets/dialog/dialog.h"

#include <QColor>
#include <QDate>
#include <QLocale>

#include <functional>
#include <optional>
#include <utility>

class DialogButton;
class QCalendarWidget;
class QLabel;

// The date-range picker of every history page: a calendar in a 350 × 500
// box where the first tap picks the start and the second the end (a second
// tap before the start makes the range run from it to the start), the range
// drawn in the primary colour. "确定" answers the range (a single day when
// only one tap was made), "取消" answers nothing; the backdrop ignores taps.
class DateRangeDialog final : public Dialog {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 500;

  using Range = std::pair<QDate, QDate>;
  using Answer = std::function<void(const std::optional<Range>&)>;

  struct Options {
    QDate start;  // the range shown at opening
    QDate end;
    QDate first;  // selectable dates
    QDate last;
    QLocale locale;  // the calendar's language; the texts follow the text tables
    QColor primary = QColor::fromRgba(FixedColors::kAccent);
  };

  DateRangeDialog(QWidget* window, Options options, Answer answer);

  // The options of a history page's picker: opening on `start`-`end`,
  // selectable from the first day of this month a year ago up to today, in
  // the text tables' language.
  static Options forHistory(const QDate& start, const QDate& end);
  // Builds and shows the picker over `window`.
  static DateRangeDialog* open(QWidget* window, Options options, Answer answer);

  // A tap on `date` in the calendar (outside the selectable dates: nothing).
  void pick(const QDate& date);
  void confirm();
  void cancel();

  QDate start() const { return start_; }
  QDate end() const { return end_; }
  QCalendarWidget* calendar() const { return calendar_; }
  QLabel* rangeLabel() const { return range_; }

 private:
  void showRange();

  Options options_;
  Answer answer_;
  QDate start_;
  QDate end_;
  QCalendarWidget* calendar_;
  QLabel* range_;
  bool answered_ = false;
};
