#pragma once

#include "widgets/controls/ruvo_button_page.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;
class TextController;
class WrappingRow;

// The theme's look of the option pages' entry rows, labels and buttons, so
// that every form and dialog of the option tab reads the same.
namespace OptionFormLook {

inline constexpr int kRowHeight = 26;
inline constexpr int kFontSize = 14;
// The room beside a title's text, and around a button's.
inline constexpr int kTitleRoom = 8;
inline constexpr int kButtonRoom = 16;
// A contract list's filter bar: each field this size, each button at least
// this wide.
inline constexpr int kFilterFieldWidth = 150;
// Outside zh_CN: the hints ("Please enter contract No." is 178 wide, 203
// with the field's frame and padding) need more; no more, so that the bar
// fits the lists area of a 1366-px window.
inline constexpr int kFilterFieldWidthOther = 204;
inline constexpr int kFilterFieldHeight = 28;
inline constexpr int kFilterButtonWidth = 50;

// `minWidth`, or wider where the translation of `textKey` at kFontSize with
// `room` needs it: a longer translation widens a title or button instead of
// being cut.
int fittedWidth(const QString& textKey, int minWidth, int room);
// A filter bar field's width in the current language.
int filterFieldWidth();

// A labelled entry row; `titleKey` is translated, `hintKey` too.
MyAlertFieldOptions field(const QString& titleKey, int titleWidth, int fieldWidth, const QString& hintKey);
// A labelled chooser row showing `value`.
MyAlertButtonOptions chooser(const QString& titleKey, int titleWidth, int fieldWidth, const QString& value);
// "提交"-style filled amber button, or the outlined one.
RuvoButtonPage::Look filledButton(const QString& textKey, int width);
RuvoButtonPage::Look outlinedButton(const QString& textKey, int width);
// The blue-outlined "查询" / "重置" of the contract lists' filter bars.
RuvoButtonPage::Look queryButton(const QString& textKey, int width);
// The "名称/代码" filter field of the contract lists and the enquiries: at
// most 20 characters, showing and writing `text`; `restyleCodeOrNameField`
// gives it the current theme and language.
MyAlertFieldPage* codeOrNameField(TextController* text, QWidget* parent);
void restyleCodeOrNameField(MyAlertFieldPage* field);
// The start of a contract list's filter bar, laid once into the empty `bar`:
// "合约编号" and "名称/代码" with their 30-px gaps; the caller adds the rest
// of the bar to `row`.
struct ContractFilterStart {
  QHBoxLayout* row;
  MyAlertFieldPage* contractNo;
  MyAlertFieldPage* codeOrName;
};
ContractFilterStart contractFilterStart(WrappingRow* bar, TextController* contractNo, TextController* codeOrName);
// The two fields of that start in the current theme and language.
void restyleContractFilter(MyAlertFieldPage* contractNo, MyAlertFieldPage* codeOrName);
// A contract list's "查询" or "重置", kFilterButtonWidth wide, wider for a
// longer translation; `restyleFilterButton` gives it the current theme and
// language.
RuvoButtonPage* filterButton(const QString& textKey, QWidget* parent);
void restyleFilterButton(RuvoButtonPage* button, const QString& textKey);
// A plain-text label in the theme's text colour (`muted`: the hint colour);
// `restyleLabel` gives it the current theme's.
QLabel* label(const QString& text, QWidget* parent, bool muted = false, int fontSize = kFontSize);
void restyleLabel(QLabel* label, bool muted = false);

}  // namespace OptionFormLook
