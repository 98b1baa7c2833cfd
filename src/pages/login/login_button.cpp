/*
 * Builds a fixed-size push button in one of two looks and runs the given callback on each click.
 */
#include "pages/login/login_button.h"

#include "widgets/overlay/safe_call.h"
#include "widgets/style/button_styles.h"

LoginButton::LoginButton(const QString& title, std::function<void()> onTap, Look look, QWidget* parent)
    : LoginButton(title, std::move(onTap), QSize(kWidth, kHeight), look, parent) {}

LoginButton::LoginButton(const QString& title, std::function<void()> onTap, QSize size, Look look, QWidget* parent)
    : QPushButton(title, parent) {
  setFixedSize(size);
  setCursor(Qt::PointingHandCursor);
  // A click leaves the keyboard focus in the input being edited.
  setFocusPolicy(Qt::NoFocus);
  if (look == Look::Filled) {
    ButtonStyles::Filled filled;
    filled.ground = QColor::fromRgba(kGround);
    filled.text = QColor::fromRgba(kText);
    filled.radius = kRadius;
    filled.fontPixels = kFontSize;
    filled.hoverGround = QColor::fromRgba(kGroundHover);
    filled.disabledGround = QColor::fromRgba(kGroundDisabled);
    setStyleSheet(ButtonStyles::filled(filled));
  } else {
    // The outlined look sets no hover colour of its own here, and one colour serves for the whole
    // look.
    ButtonStyles::Outlined outlined;
    outlined.color = QColor::fromRgba(kOutlineText);
    outlined.radius = kRadius;
    outlined.fontPixels = kFontSize;
    outlined.disabled = QColor::fromRgba(kGroundDisabled);
    setStyleSheet(ButtonStyles::outlined(outlined));
  }
  // The callback moves into the connection and lives as long as the button. It runs through
  // safeCall with a name for the caller.
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] { safeCall(onTap, "login button"); });
}
