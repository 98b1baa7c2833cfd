#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// The look the sign-in panes and the recovery dialogs share.
namespace LoginPaneStyle {

inline constexpr QRgb kTitle = 0xFF333333;
inline constexpr int kTitleFontSize = 20;
inline constexpr QRgb kText = 0xFF666666;
inline constexpr QRgb kLink = 0xFFE8B135;
inline constexpr QRgb kGround = 0xFFFFFFFF;

QString hex(QRgb colour);
QString textStyle(QRgb colour, int fontSize);
// A pane's centred bold title.
QLabel* title(const QString& text, QWidget* parent);

}  // namespace LoginPaneStyle
