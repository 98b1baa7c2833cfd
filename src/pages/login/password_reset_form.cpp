/*
 * Builds the labelled rows of the reset dialogs from one common set of options, which input() and
 * display() then adjust. Typed text flows one way, from the row into its FieldText; the
 * controller's text is read once, when the row is made. The title column's width depends on the
 * locale, and dialogWidth() adds the same difference to the dialog.
 */
#include "pages/login/password_reset_form.h"

#include "common/theme_colors.h"
#include "pages/login/field_text.h"
#include "utils/translation/texts.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/form/regex_formatter.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

MyAlertFieldOptions options(const QString& title, const QString& hint, int width) {
  MyAlertFieldOptions o;
  o.title = title;
  o.hintText = hint;
  o.titleWidth = Texts::isChineseLocale() ? PasswordResetForm::kTitleWidth : PasswordResetForm::kTitleWidthOther;
  o.fieldWidth = width;
  o.height = PasswordResetForm::kRowHeight;
  o.maxLength = PasswordResetForm::kMaxLength;
  const ThemeColors& colors = ThemeColors::current();
  o.titleColor = colors.textPrimary;
  o.textColor = colors.textPrimary;
  o.hintColor = colors.textMuted;
  o.borderColor = colors.inputBorder;
  return o;
}

}  // namespace

// A dialog 400 wide in Chinese becomes 400 + 130 - 80 = 450 elsewhere.
int PasswordResetForm::dialogWidth(int chineseWidth) {
  return Texts::isChineseLocale() ? chineseWidth : chineseWidth + kTitleWidthOther - kTitleWidth;
}

MyAlertFieldPage* PasswordResetForm::input(const QString& title, const QString& hint, FieldText* controller, Kind kind,
                                           QWidget* parent) {
  MyAlertFieldOptions o = options(title, hint, kind == Kind::Code ? kCodeFieldWidth : kFieldWidth);
  o.obscured = kind == Kind::Password;
  o.text = controller->text();
  // The guarded pointer lets a row outlive its controller: later typing is then ignored.
  o.onChanged = [guard = QPointer<FieldText>(controller)](const QString& text) {
    if (guard) guard->setText(text);
  };
  auto* row = new MyAlertFieldPage(o, parent);
  row->field()->addFilter(RegexFormatter().filter());
  return row;
}

void PasswordResetForm::addCodeButton(MyAlertFieldPage* codeRow, QWidget* button) {
  // Relies on the row's layout being a QHBoxLayout; the cast is unchecked, so another layout there
  // would be undefined behaviour.
  auto* row = static_cast<QHBoxLayout*>(codeRow->layout());
  const int field = row->indexOf(codeRow->field());
  // The gap is what the shorter code field leaves free: a button 80 wide gets 240 - 150 - 80 = 10.
  // The button needs its final width before this call. The spacing itself takes the place after
  // the field, hence + 2 for the button.
  row->insertSpacing(field + 1, kFieldWidth - kCodeFieldWidth - button->width());
  row->insertWidget(field + 2, button);
}

MyAlertFieldPage* PasswordResetForm::display(const QString& title, const QString& text, QWidget* parent) {
  MyAlertFieldOptions o = options(title, QString(), kFieldWidth);
  o.text = text;
  o.enabled = false;
  return new MyAlertFieldPage(o, parent);
}
