#include "widgets/dialog/dialog_button.h"

#include "common/fixed_colors.h"
#include "utils/translation/texts.h"
#include "widgets/style/button_styles.h"

DialogButton::DialogButton(const QString& text, const QColor& background, const QColor& textColor, QWidget* parent)
    : QPushButton(text, parent), background_(background) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);  // Enter must not confirm a question by accident
  ButtonStyles::Filled look;
  look.ground = background;
  look.text = textColor;
  look.radius = kRadius;
  look.fontPixels = kFontSize;
  setStyleSheet(ButtonStyles::filled(look));
  // Wider than its 80 px (kWidth) only where a text (an English one) needs it,
  // measured in the style sheet's font.
  ensurePolished();
  setFixedSize(qMax(kWidth, fontMetrics().horizontalAdvance(text) + 2 * kTextInset), kHeight);
}

DialogButton* DialogButton::confirm(QWidget* parent) {
  return new DialogButton(Texts::tr(QStringLiteral("确定")), QColor::fromRgba(kAccent),
                          QColor::fromRgba(FixedColors::kConfirmText), parent);
}
