#pragma once

#include "widgets/form/input_filter_line_edit.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;

// The small building blocks the settings tabs and their dialogs share.
namespace SettingWidgets {

// An accent bar, a gap and the title, `height` high (the row's own height).
QWidget* sectionTitle(const QString& title, QWidget* parent, int height = 20);
// A label of fixed width.
QLabel* label(const QString& text, int width, QWidget* parent);
// A bordered read-only box showing `text`.
QLabel* valueBox(const QString& text, int width, int height, QWidget* parent);
// A button filled with the accent, at least `minWidth` wide.
QPushButton* accentButton(const QString& text, int minWidth, int height, QWidget* parent);
// A text field that refuses white space (ASCII or Unicode); masked with "•"
// when `masked`.
InputFilterLineEdit* textField(const QString& hint, int width, int height, bool masked, QWidget* parent);
// An image that acts as a switch ("on" shows the open picture).
QPushButton* switchImage(bool on, QWidget* parent);
void setSwitchImage(QPushButton* image, bool on);

// Refuses any edit that would put a white-space character into the text.
InputFilterLineEdit::Filter noWhitespace();
// Refuses any edit that would put anything but the digits 0-9 into the text.
InputFilterLineEdit::Filter digitsOnly();

// The label width by locale: `chinese` for zh_CN, `other` otherwise.
int byLocale(int chinese, int other);
// The width of a label column holding `texts`: `width` in Chinese, whose
// texts it was sized for; in another language wider where a text needs
// more, so that no label is cut.
int labelColumn(const QStringList& texts, int width);
// A field's width behind a label column `labelWidth` wide in a row with
// `room` pixels: `width` unless the row has less room left.
int fieldBehind(int labelWidth, int width, int room);

}  // namespace SettingWidgets
