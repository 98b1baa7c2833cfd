/*
 * Builds the labels, buttons, currency choices and field options that several dialogs put together
 * into their forms. Colours are read from MoneyColors::current() at the moment of the call, so a
 * piece keeps those it was built with. The specific builders rest on the general ones: the cancel
 * and submit buttons on button(), the amount options on fieldOptions().
 */
#include "pages/mine/pc/money/money_widgets.h"

#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "utils/translation/texts.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace MoneyWidgets {

QLabel* rowLabel(const QString& text, int width, QWidget* parent) {
  QLabel* label = MineWidgets::label(QString(), 14, MoneyColors::current().label, parent);
  label->setFixedWidth(width);
  // Longer translations shrink into the column.
  MyAlertFieldPage::fitTitle(label, text, width, kRowHeight, 14);
  return label;
}

QPushButton* button(const QString& text, const QColor& ground, const QColor& textColor, int width, int height,
                    QWidget* parent) {
  QPushButton* b = FinanceWidgets::filledButton(text, ground, textColor, width, height, parent);
  // Qt makes a push button auto-default when its parent is a QDialog, and Enter would then press
  // it; both flags are cleared to prevent that.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QPushButton* cancelButton(QWidget* parent) {
  const MoneyColors& c = MoneyColors::current();
  QPushButton* b =
      button(Texts::tr(QStringLiteral("取消")), c.cancelGround, c.cancelText, kButtonWidth, kButtonHeight, parent);
  b->setObjectName(QStringLiteral("cancelButton"));
  return b;
}

QPushButton* submitButton(const QString& text, QWidget* parent, int width, int height) {
  const MoneyColors& c = MoneyColors::current();
  QPushButton* b = button(text, c.submitGround, c.submitText, width, height, parent);
  b->setObjectName(QStringLiteral("submitButton"));
  return b;
}

QHBoxLayout* centred(const QList<QWidget*>& buttons, int gap) {
  auto* row = new QHBoxLayout();
  row->setSpacing(gap);
  // Equal stretches before and after the buttons share the spare width, which centres the group.
  // The caller has to add the returned layout to its own.
  row->addStretch(1);
  for (QWidget* b : buttons) row->addWidget(b);
  row->addStretch(1);
  return row;
}

QHBoxLayout* currencyRow(const QString& label, int labelWidth, const QList<int>& values, int groupValue,
                         const std::function<void(int)>& onChanged, QList<ChooseBoxPage*>& choices, QWidget* parent) {
  static const QStringList codes{QStringLiteral("HKD"), QStringLiteral("CNH"), QStringLiteral("USD")};
  auto* row = new QHBoxLayout();
  row->setContentsMargins(kLeading, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(rowLabel(label, labelWidth, parent));
  // Stops at the shorter of the two lists, so two values give only HKD and CNH. A `groupValue`
  // that is in none of `values`, such as 0 with {1, 2, 3}, stands for no choice yet.
  for (qsizetype i = 0; i < codes.size() && i < values.size(); ++i) {
    if (i > 0) row->addSpacing(kChoiceGap);
    auto* choice = new ChooseBoxPage(codes[i], kChoiceWidth, values[i], groupValue, onChanged, parent);
    choice->setObjectName(codes[i]);
    // `choices` is appended to, not cleared, and holds plain pointers; the widgets are created
    // with `parent`.
    choices.append(choice);
    row->addWidget(choice);
  }
  row->addStretch(1);
  return row;
}

MyAlertFieldOptions fieldOptions(const QString& title, const QString& hint, int titleWidth) {
  const MoneyColors& c = MoneyColors::current();
  MyAlertFieldOptions o;
  o.leadingWidth = kLeading;
  o.titleWidth = titleWidth;
  o.fieldWidth = 220;
  o.height = 28;
  o.title = title;
  o.hintText = hint;
  o.titleColor = c.label;
  o.textColor = c.text;
  o.hintColor = c.hint;
  o.borderColor = c.border;
  o.fitTitle = true;
  return o;
}

MyAlertFieldOptions amountFieldOptions(const QString& hint, int width, int height) {
  // Starts from the common options for the colours and hint, then drops the title and leading gap,
  // so the whole width belongs to the field.
  MyAlertFieldOptions o = fieldOptions(QString(), hint, 0);
  o.leadingWidth = 0;
  o.fieldWidth = width;
  o.height = height;
  o.maxLength = -1;
  return o;
}

void syncField(MyAlertFieldPage* field, const QString& text) {
  // QLineEdit::setText moves the cursor to the end and drops the selection, so writing an equal
  // text on each refresh would disturb typing.
  if (field->text() != text) field->field()->setText(text);
}

}  // namespace MoneyWidgets
