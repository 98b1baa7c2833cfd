#pragma once

#include <QPushButton>

#include <functional>

// The sign-in panes' main button, and the outlined variant of the quick pane
// and the recovery dialogs. A disabled button ignores clicks.
class LoginButton final : public QPushButton {
 public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 30;
  static constexpr int kFontSize = 14;
  static constexpr int kRadius = 2;
  static constexpr QRgb kGround = 0xFFF2BE49;
  static constexpr QRgb kGroundHover = 0xFFE8B135;
  static constexpr QRgb kGroundDisabled = 0xFFF8E4B9;
  static constexpr QRgb kText = 0xFFFFFFFF;
  static constexpr QRgb kOutlineText = 0xFFE8B135;

  enum class Look { Filled, Outlined };

  LoginButton(const QString& title, std::function<void()> onTap, Look look = Look::Filled, QWidget* parent = nullptr);
  LoginButton(const QString& title, std::function<void()> onTap, QSize size, Look look, QWidget* parent = nullptr);
};
