/*
 * Fills the option structs and makes the small widgets that card dialogs are put together from.
 * The three row functions translate the keys they are given, pass values through untranslated and
 * take their colours from the theme current at the call; the caller builds the row widget from the
 * result. The other functions work directly on widgets and layouts.
 */
#include "pages/mine/pc/account/bank_card/card_dialog_parts.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/style/palette_colors.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPalette>

namespace CardDialogParts {

FieldDisableOptions readOnlyRow(const QString& titleKey, const QString& value, int titleWidth, int fieldWidth,
                                int height) {
  const BankCardColors& colors = BankCardColors::current();
  FieldDisableOptions o;
  o.title = Texts::tr(titleKey);
  o.value = value;
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = height;
  o.titleColor = colors.secondary;
  o.valueColor = colors.text;
  o.borderColor = colors.disabledBorder;
  return o;
}

// No value is set here, so a caller that edits an existing entry has to supply its text
// separately.
MyAlertFieldOptions entryRow(const QString& titleKey, const QString& hintKey, int titleWidth, int fieldWidth,
                             int height) {
  const BankCardColors& colors = BankCardColors::current();
  MyAlertFieldOptions o;
  o.title = Texts::tr(titleKey);
  o.hintText = Texts::tr(hintKey);
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = height;
  o.titleFontSize = BankCardMetrics::kFieldPx;
  o.textFontSize = BankCardMetrics::kFieldPx;
  o.titleColor = colors.secondary;
  o.textColor = colors.input;
  o.hintColor = colors.hint;
  o.borderColor = colors.fieldBorder;
  o.maxLength = 20;
  o.fitTitle = true;
  return o;
}

// The value must already be in the form to be shown, since only the title is translated.
MyAlertButtonOptions chooserRow(const QString& titleKey, const QString& value, int titleWidth, int fieldWidth,
                                int height) {
  const BankCardColors& colors = BankCardColors::current();
  MyAlertButtonOptions o;
  o.title = Texts::tr(titleKey);
  o.value = value;
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = height;
  o.fontSize = BankCardMetrics::kFieldPx;
  o.titleColor = colors.secondary;
  o.valueColor = colors.input;
  o.hintColor = colors.hint;
  o.borderColor = colors.fieldBorder;
  return o;
}

// The button comes without a click handler, which the caller has to connect.
DialogButton* submitButton(QWidget* parent) {
  const BankCardColors& colors = BankCardColors::current();
  auto* button = new DialogButton(Texts::tr(QStringLiteral("提交")), colors.submit, colors.onSubmit, parent);
  button->setObjectName(QStringLiteral("submitButton"));
  button->setFixedSize(BankCardMetrics::kSubmitWidth, BankCardMetrics::kSubmitHeight);
  return button;
}

void fillGround(QWidget* panel) {
  PaletteColors::set(panel, QPalette::Window, BankCardColors::current().background);
  // A child widget paints its Window colour only with this flag set; without it the palette change
  // would not show.
  panel->setAutoFillBackground(true);
}

void addCentred(QBoxLayout* layout, QWidget* widget) {
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  // Equal stretches share the spare width: a widget 80 wide in a row of 400 gets 160 on each side.
  row->addStretch(1);
  row->addWidget(widget);
  row->addStretch(1);
  layout->addLayout(row);
}

}  // namespace CardDialogParts
