/*
 * Lets a person pick a span of days by tapping a calendar, and hands the result to a callback.
 * Each accepted tap goes through pick(), which moves start_ and end_ and then calls showRange() to
 * redraw the marked days and the text line from those two fields. confirm() reads the same fields
 * for its answer, while cancel() answers with no range. Both check and set answered_, so the
 * callback runs at most once however often the buttons are pressed.
 */
#include "widgets/dialog/date_range_dialog.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "common/theme_colors.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/dialog_button.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 16;
constexpr int kRangePx = 16;
constexpr int kButtonGap = 20;

}  // namespace

DateRangeDialog::DateRangeDialog(QWidget* window, Options options, Answer answer)
    : Dialog(window), options_(std::move(options)), answer_(std::move(answer)) {
  setObjectName(QStringLiteral("DateRangeDialog"));
  setDismissibleByShortcut(true);
  panel()->setFixedSize(kWidth, kHeight);
  panelLayout()->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  panelLayout()->setSpacing(kPadding);

  range_ = new QLabel(panel());
  range_->setTextFormat(Qt::PlainText);
  range_->setAlignment(Qt::AlignCenter);
  range_->setFont(StyleText::pixelFont(kRangePx, true));
  panelLayout()->addWidget(range_);

  calendar_ = new QCalendarWidget(panel());
  calendar_->setLocale(options_.locale);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setGridVisible(false);
  // The chosen day reads as the other days of the range: dark on the primary
  // colour (white on it, Qt's own, reads faintly).
  QPalette chosen = calendar_->palette();
  chosen.setColor(QPalette::Highlight, options_.primary);
  chosen.setColor(QPalette::HighlightedText, QColor::fromRgba(FixedColors::kConfirmText));
  calendar_->setPalette(chosen);
  // An invalid limit leaves that side of the calendar open, and pick() treats it the same way.
  if (options_.first.isValid()) calendar_->setMinimumDate(options_.first);
  if (options_.last.isValid()) calendar_->setMaximumDate(options_.last);
  // Set after the limits, because the calendar holds its selection within them. With no end yet,
  // the start is selected instead.
  calendar_->setSelectedDate(options_.end.isValid() ? options_.end : options_.start);
  connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& date) { pick(date); });
  panelLayout()->addWidget(calendar_, 1);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  const ThemeColors& colors = ThemeColors::current();
  auto* cancelButton =
      new DialogButton(Texts::tr(QStringLiteral("取消")), colors.inputBorder, colors.textPrimary, panel());
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(cancelButton);
  buttons->addSpacing(kButtonGap);
  auto* confirmButton = new DialogButton(Texts::tr(QStringLiteral("确定")), options_.primary,
                                         QColor::fromRgba(FixedColors::kConfirmText), panel());
  confirmButton->setObjectName(QStringLiteral("confirmButton"));
  buttons->addWidget(confirmButton);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
  connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });

  // The calendar and the label must exist by now, since showRange() writes to both.
  start_ = options_.start;
  end_ = options_.end;
  showRange();
}

DateRangeDialog::Options DateRangeDialog::forHistory(const QDate& start, const QDate& end) {
  Options options;
  options.start = start;
  options.end = end;
  // Read once, so that both limits rest on the same day even around midnight.
  const QDate today = DateRange::today();
  options.first = DateRange::firstSelectable(today);
  options.last = today;
  const QString locale = Texts::localeName();
  options.locale = QLocale(locale.isEmpty() ? QStringLiteral("zh_CN") : locale);
  return options;
}

DateRangeDialog* DateRangeDialog::open(QWidget* window, Options options, Answer answer) {
  auto* dialog = new DateRangeDialog(window, std::move(options), std::move(answer));
  dialog->present();
  return dialog;
}

// A refused date leaves the range as it was. Otherwise, from an empty range, a tap on the 10th
// starts at the 10th, a tap on the 5th then gives 5th to 10th, and a third tap on the 7th starts
// afresh at the 7th with the end open. Tapping the start again completes a range of one day.
void DateRangeDialog::pick(const QDate& date) {
  if (!date.isValid() || (options_.first.isValid() && date < options_.first) ||
      (options_.last.isValid() && date > options_.last))
    return;
  if (!start_.isValid() || end_.isValid()) {
    start_ = date;
    end_ = QDate();
  } else if (date < start_) {
    end_ = start_;
    start_ = date;
  } else {
    end_ = date;
  }
  showRange();
}

void DateRangeDialog::confirm() {
  if (answered_) return;
  answered_ = true;
  // With only the 5th tapped this gives the pair 5th, 5th; with no start at all it gives no range,
  // the same answer as cancel().
  const std::optional<Range> range =
      start_.isValid() ? std::optional<Range>(Range{start_, end_.isValid() ? end_ : start_}) : std::nullopt;
  // Closing leads to the dialog's deletion, so the callback is held in a local and does not depend
  // on the member still being there.
  Answer answer = answer_;
  close();
  if (answer) answer(range);
}

void DateRangeDialog::cancel() {
  if (answered_) return;
  answered_ = true;
  Answer answer = answer_;
  close();
  if (answer) answer(std::nullopt);
}

void DateRangeDialog::showRange() {
  // A null date clears the format of every day, so marks of the previous range do not linger.
  calendar_->setDateTextFormat(QDate(), QTextCharFormat());
  QTextCharFormat inRange;
  inRange.setBackground(options_.primary);
  inRange.setForeground(QColor::fromRgba(FixedColors::kConfirmText));
  if (start_.isValid()) {
    const QDate last = end_.isValid() ? end_ : start_;
    // Both ends are marked, so the 3rd to the 5th formats three days. The loop needs start_ not to
    // be after end_, which pick() keeps by swapping them.
    for (QDate d = start_; d <= last; d = d.addDays(1)) calendar_->setDateTextFormat(d, inRange);
  }
  const QString end = end_.isValid() ? DateRange::text(end_) : QString();
  range_->setText(DateRange::text(start_) + QStringLiteral(" - ") + end);
}
