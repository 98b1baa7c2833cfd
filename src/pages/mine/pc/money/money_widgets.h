#pragma once

#include "widgets/form/my_alert_field_page.h"

#include <QList>
#include <QString>

#include <functional>

class ChooseBoxPage;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the money dialogs (exchange, withdrawal, transfer) share.
namespace MoneyWidgets {

inline constexpr int kDialogWidth = 360;
inline constexpr int kLeading = 20;
inline constexpr int kRowHeight = 28;
inline constexpr int kButtonWidth = 80;
inline constexpr int kButtonHeight = 30;
inline constexpr int kButtonGap = 16;
inline constexpr int kChoiceWidth = 80;
inline constexpr int kChoiceGap = 10;

// A row label: 14 pixels in the label colour, `width` wide.
QLabel* rowLabel(const QString& text, int width, QWidget* parent);
// A flat button with corners of radius 2 that never takes the focus, so
// Enter cannot press it.
QPushButton* button(const QString& text, const QColor& ground, const QColor& textColor, int width, int height,
                    QWidget* parent);
// "取消" on its grey and a submit button on the accent.
QPushButton* cancelButton(QWidget* parent);
QPushButton* submitButton(const QString& text, QWidget* parent, int width = kButtonWidth, int height = kButtonHeight);
// `buttons` centred, `gap` apart.
QHBoxLayout* centred(const QList<QWidget*>& buttons, int gap);
// The three currency choices "HKD", "CNH", "USD" with `values`, 80 wide and
// 10 apart, after a leading gap and the label; `choices` gets them in order.
QHBoxLayout* currencyRow(const QString& label, int labelWidth, const QList<int>& values, int groupValue,
                         const std::function<void(int)>& onChanged, QList<ChooseBoxPage*>& choices, QWidget* parent);
// Options of a 220 × 28 entry field of the money dialogs, colours filled in.
MyAlertFieldOptions fieldOptions(const QString& title, const QString& hint, int titleWidth = 76);
// Options of an untitled amount field `width` × `height` without a length
// limit (the dialog's own filter bounds what is typed).
MyAlertFieldOptions amountFieldOptions(const QString& hint, int width, int height);
// Sets a field's text from its controller unless it already shows it.
void syncField(MyAlertFieldPage* field, const QString& text);

}  // namespace MoneyWidgets
