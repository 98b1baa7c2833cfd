#include "widgets/dialog/dialog_button.h"

#include "common/fixed_colors.h"
#include "utils/translation/texts.h"

DialogButton::DialogButton(const QString& text, const QColor& background, const QColor& textColor, QWidget* parent)
    : QPushButton(text, parent), background_(background) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);  // Enter must not confirm a question by accident
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; "
                               "font-size: %4px; }")
                    .arg(background.name(QColor::HexArgb), textColor.name(QColor::HexArgb))
                    .arg(kRadius)
                    .arg(kFontSize));
}

DialogButton* DialogButton::confirm(QWidget* parent) {
  return new DialogButton(Texts::tr(QStringLiteral("确定")), QColor::fromRgba(kAccent), QColor::fromRgba(FixedColors::kConfirmText), parent);
}
