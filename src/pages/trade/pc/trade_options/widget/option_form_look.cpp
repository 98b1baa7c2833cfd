/*
 * Builds the looks of the option pages' entry rows, buttons and labels, and the filter widgets
 * made from them. The look functions fill plain option structs from the theme and language in
 * force at the call; the filter functions turn such structs into widgets tied to a caller's
 * TextController. Building and restyling share the same private look functions, so a theme or
 * language change starts from the same values as a fresh build.
 */
#include "pages/trade/pc/trade_options/widget/option_form_look.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/main/text_controller.h"
#include "utils/translation/texts.h"
#include "widgets/controls/wrapping_row.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/palette_colors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace OptionFormLook {

// Measures with the default font at kFontSize, so the result fits text drawn in that font. With a
// minimum of 50 and a room of 16, a text 60 px wide gives 76, and one 20 px wide gives 50.
int fittedWidth(const QString& textKey, int minWidth, int room) {
  QFont font;
  font.setPixelSize(kFontSize);
  return std::max(minWidth, QFontMetrics(font).horizontalAdvance(Texts::tr(textKey)) + room);
}

int filterFieldWidth() { return Texts::isChineseLocale() ? kFilterFieldWidth : kFilterFieldWidthOther; }

// An empty key leaves its title or hint empty without asking for a translation. Colours and texts
// are read at the call, so the options must be made again after a theme or language change.
MyAlertFieldOptions field(const QString& titleKey, int titleWidth, int fieldWidth, const QString& hintKey) {
  const ThemeColors& colors = ThemeColors::current();
  MyAlertFieldOptions o;
  o.leadingWidth = 0;
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = kRowHeight;
  o.titleFontSize = kFontSize;
  o.textFontSize = kFontSize;
  o.title = titleKey.isEmpty() ? QString() : Texts::tr(titleKey);
  o.hintText = hintKey.isEmpty() ? QString() : Texts::tr(hintKey);
  o.titleColor = colors.textPrimary;
  o.textColor = colors.textPrimary;
  o.hintColor = colors.textMuted;
  o.borderColor = colors.inputBorder;
  o.fitTitle = true;
  return o;
}

MyAlertButtonOptions chooser(const QString& titleKey, int titleWidth, int fieldWidth, const QString& value) {
  const ThemeColors& colors = ThemeColors::current();
  MyAlertButtonOptions o;
  o.leadingWidth = 0;
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = kRowHeight;
  o.fontSize = kFontSize;
  o.title = titleKey.isEmpty() ? QString() : Texts::tr(titleKey);
  o.value = value;
  o.titleColor = colors.textPrimary;
  o.valueColor = colors.textPrimary;
  o.hintColor = colors.textMuted;
  o.borderColor = colors.inputBorder;
  return o;
}

// Both colours come from FixedColors and not from the current theme, unlike those of the outlined
// button.
RuvoButtonPage::Look filledButton(const QString& textKey, int width) {
  return RuvoButtonPage::Look{.text = Texts::tr(textKey),
                              .width = width,
                              .backgroundColor = QColor::fromRgba(FixedColors::kAccent),
                              .textColor = QColor::fromRgba(FixedColors::kConfirmText),
                              .fontSize = kFontSize,
                              .isBold = false,
                              .hasBorder = false,
                              .borderColor = std::nullopt};
}

RuvoButtonPage::Look outlinedButton(const QString& textKey, int width) {
  return RuvoButtonPage::Look{.text = Texts::tr(textKey),
                              .width = width,
                              .backgroundColor = Qt::transparent,
                              .textColor = ThemeColors::current().textPrimary,
                              .fontSize = kFontSize,
                              .isBold = false,
                              .hasBorder = true,
                              .borderColor = ThemeColors::current().outline};
}

RuvoButtonPage::Look queryButton(const QString& textKey, int width) {
  // Starting from the outlined look keeps size, font and border in step with it; just the two
  // colours differ.
  RuvoButtonPage::Look look = outlinedButton(textKey, width);
  look.textColor = QColor::fromRgba(FixedColors::kLink);
  look.borderColor = QColor::fromRgba(FixedColors::kLinkBorder);
  return look;
}

namespace {

// The filter field's look and texts, without its content.
MyAlertFieldOptions filterFieldLook(const QString& titleKey, int titleWidth, const QString& hintKey) {
  MyAlertFieldOptions o = field(titleKey, titleWidth, filterFieldWidth(), hintKey);
  // Must follow field(), which has already filled in the form rows' kRowHeight.
  o.height = kFilterFieldHeight;
  o.maxLength = 20;
  return o;
}

MyAlertFieldOptions contractNoLook() {
  return filterFieldLook(QStringLiteral("合约编号"), 70, QStringLiteral("请输入合约编号"));
}

MyAlertFieldOptions codeOrNameLook() {
  return filterFieldLook(QStringLiteral("名称/代码"), 80, QStringLiteral("请输入名称/代码"));
}

MyAlertFieldPage* filterFieldFrom(MyAlertFieldOptions o, TextController* text, QWidget* parent) {
  o.text = text->text();
  // The controller's text is read once, above; from then on typing flows from the field into the
  // controller, and nothing here carries later changes back. The lambda holds the bare pointer, so
  // the controller must live as long as the field can report a change.
  o.onChanged = [text](const QString& t) { text->setText(t); };
  return new MyAlertFieldPage(o, parent);
}

// A language change keeps the field and gives it the language's width.
void restyleFilterField(MyAlertFieldPage* field, const MyAlertFieldOptions& look) {
  field->setLook(look);
  // The width depends on the locale, so it is fixed again on the inner entry together with the new
  // look.
  field->field()->setFixedWidth(look.fieldWidth);
}

// Used for both building and restyling, so a button's width is measured again from the new
// translation when the language changes.
RuvoButtonPage::Look filterButtonLook(const QString& textKey) {
  return queryButton(textKey, fittedWidth(textKey, kFilterButtonWidth, kButtonRoom));
}

}  // namespace

MyAlertFieldPage* codeOrNameField(TextController* text, QWidget* parent) {
  return filterFieldFrom(codeOrNameLook(), text, parent);
}

void restyleCodeOrNameField(MyAlertFieldPage* field) { restyleFilterField(field, codeOrNameLook()); }

ContractFilterStart contractFilterStart(WrappingRow* bar, TextController* contractNo, TextController* codeOrName) {
  // The fields in one part, what the page adds after them in the other: in a
  // lists area too narrow for the whole bar, the rest goes under the fields.
  QHBoxLayout* fieldRow = bar->addRow(QMargins(5, 0, 0, 0), 0);
  // The widget that carries the row's layout becomes the parent of the fields, so they move with
  // their row when the bar wraps.
  QWidget* fields = fieldRow->parentWidget();
  MyAlertFieldPage* contractNoField = filterFieldFrom(contractNoLook(), contractNo, fields);
  fieldRow->addWidget(contractNoField);
  fieldRow->addSpacing(30);
  MyAlertFieldPage* codeOrNameBox = codeOrNameField(codeOrName, fields);
  fieldRow->addWidget(codeOrNameBox);
  fieldRow->addSpacing(30);
  fieldRow->addStretch(1);
  // The values follow the member order of ContractFilterStart. The second row is the one handed
  // out, still empty, for the caller's own controls.
  return {bar->addRow(QMargins(5, 0, 0, 0), 0, 1), contractNoField, codeOrNameBox};
}

void restyleContractFilter(MyAlertFieldPage* contractNo, MyAlertFieldPage* codeOrName) {
  restyleFilterField(contractNo, contractNoLook());
  restyleCodeOrNameField(codeOrName);
}

RuvoButtonPage* filterButton(const QString& textKey, QWidget* parent) {
  return new RuvoButtonPage(filterButtonLook(textKey), parent);
}

void restyleFilterButton(RuvoButtonPage* button, const QString& textKey) { button->setLook(filterButtonLook(textKey)); }

QLabel* label(const QString& text, QWidget* parent, bool muted, int fontSize) {
  auto* l = new QLabel(text, parent);
  // Plain text keeps characters such as "<" in a value from being read as markup.
  l->setTextFormat(Qt::PlainText);
  restyleLabel(l, muted);
  // Changing a copy of the label's own font sets the size and keeps its family and other traits.
  QFont font = l->font();
  font.setPixelSize(fontSize);
  l->setFont(font);
  return l;
}

void restyleLabel(QLabel* label, bool muted) {
  const ThemeColors& colors = ThemeColors::current();
  PaletteColors::set(label, QPalette::WindowText, muted ? colors.textMuted : colors.textPrimary);
}

}  // namespace OptionFormLook
