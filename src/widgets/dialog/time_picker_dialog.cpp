/*
 * Asks for an hour and a minute in two text fields and answers with a time, or with nothing on a
 * cancel. Typing is only loosely limited, so confirm() checks the text with readTime() and keeps
 * the dialog open with an error line when it fails. The arrow keys reach step() through the event
 * filter. Every way out ends in finish(), where answered_ lets the callback run once.
 */
#include "widgets/dialog/time_picker_dialog.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLabel* timePickerLabel(QWidget* parent, int pixels, const QColor& color, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(StyleText::pixelFont(pixels, bold));
  label->setStyleSheet(PlainStyles::textOverParent(color));
  return label;
}

}  // namespace

TimePickerDialog::TimePickerDialog(QWidget* window, const QTime& initial, Answer answer)
    : Dialog(window), answer_(std::move(answer)) {
  setObjectName(QStringLiteral("TimePickerDialog"));
  const ThemeColors& colors = ThemeColors::current();
  const QTime shown = initial.isValid() ? initial : QTime(0, 0);
  panel()->setFixedWidth(kWidth);
  panelLayout()->setContentsMargins(kPadding, kPadding, kPadding, kPadding);

  help_ = timePickerLabel(panel(), kHelpPx, colors.textSecondary);
  help_->setText(Texts::tr(QStringLiteral("请选择时间")));
  panelLayout()->addWidget(help_);
  panelLayout()->addSpacing(kSectionGap);

  auto* fields = new QHBoxLayout();
  fields->setSpacing(0);
  fields->addStretch(1);
  hour_ = addField(fields, Texts::tr(QStringLiteral("小时")), shown.hour());
  QLabel* colon = timePickerLabel(panel(), kFieldPx, colors.textPrimary, true);
  colon->setText(QStringLiteral(":"));
  colon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  colon->setFixedWidth(kColonWidth);
  // Centres the colon on the input box alone, not on the box plus the unit text below it. If the
  // box were 60 high and the colon 40, the top margin would be 10.
  colon->setContentsMargins(0, (kFieldHeight - colon->sizeHint().height()) / 2, 0, 0);
  fields->addWidget(colon);
  minute_ = addField(fields, Texts::tr(QStringLiteral("分钟")), shown.minute());
  fields->addStretch(1);
  panelLayout()->addLayout(fields);
  panelLayout()->addSpacing(kUnitGap);

  error_ = timePickerLabel(panel(), kErrorPx, QColor::fromRgba(FixedColors::kDanger));
  error_->setText(Texts::tr(QStringLiteral("输入时间不合法")));
  error_->setAlignment(Qt::AlignCenter);
  // Keeps its place while hidden, so the panel does not jump.
  QSizePolicy keep = error_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  error_->setSizePolicy(keep);
  error_->hide();
  panelLayout()->addWidget(error_);
  panelLayout()->addSpacing(kSectionGap);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(kButtonGap);
  buttons->addStretch(1);
  cancel_ = new DialogButton(Texts::tr(QStringLiteral("取消")), colors.inputBorder, colors.textPrimary, panel());
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  confirm_ = new DialogButton(Texts::tr(QStringLiteral("确定")), QColor::fromRgba(kAccent),
                              QColor::fromRgba(FixedColors::kConfirmText), panel());
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  for (DialogButton* button : {cancel_, confirm_}) {
    // Otherwise QDialog could make the first such button, here the cancel one, its default, and
    // Enter in a field could press it. Enter goes through the fields' returnPressed instead.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  panelLayout()->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  // Closed any other way (the window's shortcut, the navigator): a cancel.
  connect(this, &QDialog::finished, this, [this] { finish(std::nullopt); });

  // Selecting the text lets the first typed digit replace the shown hour.
  hour_->setFocus();
  hour_->selectAll();
}

QLineEdit* TimePickerDialog::addField(QLayout* row, const QString& label, int value) {
  const ThemeColors& colors = ThemeColors::current();
  auto* column = new QVBoxLayout();
  column->setSpacing(kUnitGap);
  auto* field = new QLineEdit(panel());
  field->setFixedSize(kFieldWidth, kFieldHeight);
  field->setAlignment(Qt::AlignCenter);
  field->setFont(StyleText::pixelFont(kFieldPx, true));
  field->setMaxLength(2);
  // An empty field also passes this pattern, so Enter still reaches confirm(), which then shows
  // the error.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), field));
  field->setText(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
  PlainStyles::Boxed look;
  look.text = colors.textPrimary;
  look.ground = colors.surface;
  look.border = colors.inputBorder;
  look.radius = kFieldRadius;
  look.focusBorder = QColor::fromRgba(kAccent);
  field->setStyleSheet(PlainStyles::boxed("QLineEdit", look));
  field->installEventFilter(this);
  // textEdited fires for typing but not for setText(), which is why step() hides the error itself.
  connect(field, &QLineEdit::textEdited, this, [this] { error_->hide(); });
  connect(field, &QLineEdit::returnPressed, this, [this] { confirm(); });
  column->addWidget(field, 0, Qt::AlignHCenter);
  QLabel* unit = timePickerLabel(panel(), kUnitPx, colors.textSecondary);
  unit->setText(label);
  unit->setAlignment(Qt::AlignCenter);
  column->addWidget(unit, 0, Qt::AlignHCenter);
  // The cast is unchecked, so row has to be a QHBoxLayout.
  static_cast<QHBoxLayout*>(row)->addLayout(column);
  return field;
}

TimePickerDialog* TimePickerDialog::open(QWidget* window, const QTime& initial, Answer answer) {
  return presentNew<TimePickerDialog>(window, initial, std::move(answer));
}

// Accepts one or two digits in each part: "7" and "05" give 07:05, while an empty part, hour 24 or
// minute 60 gives nothing.
std::optional<QTime> TimePickerDialog::readTime(const QString& hour, const QString& minute) {
  static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
  if (!digits.match(hour).hasMatch() || !digits.match(minute).hasMatch()) return std::nullopt;
  const int h = hour.toInt();
  const int m = minute.toInt();
  if (h > 23 || m > 59) return std::nullopt;
  return QTime(h, m);
}

void TimePickerDialog::confirm() {
  if (answered_) return;
  const std::optional<QTime> time = readTime(hour_->text(), minute_->text());
  // answered_ is still false here, so the person can correct the fields and confirm again.
  if (!time) {
    error_->show();
    return;
  }
  finish(time);
}

void TimePickerDialog::cancel() { finish(std::nullopt); }

void TimePickerDialog::finish(std::optional<QTime> time) {
  if (answered_) return;
  // Set before close(), because closing emits finished, whose handler calls this method again with
  // no time; that second call must return at once.
  answered_ = true;
  // Take the callback first: the dialog goes once it has closed.
  Answer answer = std::move(answer_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  answer_ = nullptr;
  close();
  safeCall(answer, "TimePickerDialog answer", time);
}

void TimePickerDialog::step(QLineEdit* field, int delta) {
  const int range = field == hour_ ? 24 : 60;
  const int now = field->text().toInt();
  // Adding range before the last remainder keeps a step down from going negative: minute 0 down
  // gives (0 - 1 + 60) % 60 = 59, and hour 23 up gives 48 % 24 = 0. A typed 99 in the hour field
  // first becomes 3, so up gives 4. Empty text counts as 0.
  const int next = ((now % range) + delta + range) % range;
  field->setText(QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0')));
  field->selectAll();
  error_->hide();
}

bool TimePickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == hour_ || watched == minute_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      step(static_cast<QLineEdit*>(watched), key == Qt::Key_Up ? 1 : -1);
      // Reports the key as handled, so the field does not act on it as well; all other events go
      // on to the base class.
      return true;
    }
  }
  return Dialog::eventFilter(watched, event);
}
