#include "pages/login/login_button.h"

#include "widgets/overlay/safe_call.h"

namespace {

QString hex(QRgb colour) { return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

}  // namespace

LoginButton::LoginButton(const QString& title, std::function<void()> onTap, Look look, QWidget* parent)
    : LoginButton(title, std::move(onTap), QSize(kWidth, kHeight), look, parent) {}

LoginButton::LoginButton(const QString& title, std::function<void()> onTap, QSize size, Look look, QWidget* parent)
    : QPushButton(title, parent) {
  setFixedSize(size);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  if (look == Look::Filled) {
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; font-size: %4px; }"
                                 "QPushButton:hover { background: %5; }"
                                 "QPushButton:disabled { background: %6; }")
                      .arg(hex(kGround), hex(kText))
                      .arg(kRadius)
                      .arg(kFontSize)
                      .arg(hex(kGroundHover), hex(kGroundDisabled)));
  } else {
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                                 "border-radius: %2px; font-size: %3px; }"
                                 "QPushButton:disabled { color: %4; border-color: %4; }")
                      .arg(hex(kOutlineText))
                      .arg(kRadius)
                      .arg(kFontSize)
                      .arg(hex(kGroundDisabled)));
  }
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] { safeCall(onTap, "login button"); });
}
