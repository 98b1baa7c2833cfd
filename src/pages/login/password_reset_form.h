#pragma once

#include <QString>

class MyAlertFieldPage;
class QWidget;
class FieldText;

// Rows of the two password-reset dialogs, bound to their controllers: white
// space cannot be typed, passwords show "•". They take the dialog theme's
// colours (the sign-in window's dark grey read barely on a dark dialog).
namespace PasswordResetForm {

inline constexpr int kTitleWidth = 80;
inline constexpr int kTitleWidthOther = 130;  // outside zh_CN: "Confirm password" is 126 wide
inline constexpr int kFieldWidth = 240;
inline constexpr int kCodeFieldWidth = 150;
inline constexpr int kRowHeight = 30;
inline constexpr int kMaxLength = 64;

enum class Kind { Text, Password, Code };

// The dialogs grow by what the title column grows outside zh_CN.
int dialogWidth(int chineseWidth);

MyAlertFieldPage* input(const QString& title, const QString& hint, FieldText* controller, Kind kind, QWidget* parent);
// Puts the get-code `button` beside the code row's field, ending where the
// other rows' fields end.
void addCodeButton(MyAlertFieldPage* codeRow, QWidget* button);
// A read-only row showing `text`.
MyAlertFieldPage* display(const QString& title, const QString& text, QWidget* parent);

}  // namespace PasswordResetForm
