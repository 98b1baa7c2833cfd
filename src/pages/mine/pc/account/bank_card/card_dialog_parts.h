#pragma once

#include "widgets/form/field_disable_page.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"

#include <QString>

class DialogButton;
class QBoxLayout;
class QWidget;

// Pieces the card dialogs share: their rows in the theme's colours and the
// "提交" button.
namespace CardDialogParts {

// A read-only row: label in the secondary colour, value in the text colour.
FieldDisableOptions readOnlyRow(const QString& titleKey, const QString& value, int titleWidth, int fieldWidth,
                                int height);
// An entry row with the translated label and hint.
MyAlertFieldOptions entryRow(const QString& titleKey, const QString& hintKey, int titleWidth, int fieldWidth,
                             int height);
// A chooser row showing `value` ("请选择" while empty).
MyAlertButtonOptions chooserRow(const QString& titleKey, const QString& value, int titleWidth, int fieldWidth,
                                int height);
// "提交": 80 × 26, amber fill, dark label.
DialogButton* submitButton(QWidget* parent);
// The dialog ground of the theme on a dialog's panel.
void fillGround(QWidget* panel);
// `widget` centred in a row of `layout`.
void addCentred(QBoxLayout* layout, QWidget* widget);

}  // namespace CardDialogParts
