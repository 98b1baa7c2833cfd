#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// The look the sign-in panes and the recovery dialogs share.
namespace LoginPaneStyle {

inline constexpr QRgb kTitle = FixedColors::kSignInTitle;
inline constexpr int kTitleFontSize = 20;
inline constexpr QRgb kText = FixedColors::kSignInText;
inline constexpr QRgb kLink = FixedColors::kBrandHover;
inline constexpr QRgb kGround = FixedColors::kSignInGround;

QString textStyle(QRgb colour, int fontSize);
// An underlined link in the link colour.
QString linkStyle(int fontSize);
// A pane's centred bold title.
QLabel* title(const QString& text, QWidget* parent);

}  // namespace LoginPaneStyle
