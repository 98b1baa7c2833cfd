#pragma once

#include "common/fixed_colors.h"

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
  static constexpr QRgb kGround = FixedColors::kBrand;
  static constexpr QRgb kGroundHover = FixedColors::kBrandHover;
  static constexpr QRgb kGroundDisabled = FixedColors::kBrandDisabled;
  static constexpr QRgb kText = FixedColors::kSignInButtonText;
  static constexpr QRgb kOutlineText = FixedColors::kBrandHover;

  enum class Look { Filled, Outlined };

  LoginButton(const QString& title, std::function<void()> onTap, Look look = Look::Filled, QWidget* parent = nullptr);
  LoginButton(const QString& title, std::function<void()> onTap, QSize size, Look look, QWidget* parent = nullptr);
};
