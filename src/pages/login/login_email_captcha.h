#pragma once

#include "common/fixed_colors.h"
#include "widgets/form/code_countdown.h"

#include <QLabel>
#include <QPointer>

#include <functional>

class FieldText;

// Where a get-code control takes the address from at the tap.
using EmailSource = std::function<QString()>;

// The get-code link at the right end of the e-mail code input.
class LoginEmailCaptcha final : public QLabel {
 public:
  static constexpr int kFontSize = 13;
  static constexpr QRgb kLink = FixedColors::kBrandHover;
  static constexpr QRgb kLinkDisabled = FixedColors::kSignInLinkDisabled;

  LoginEmailCaptcha(EmailSource email, std::function<void()> send, QWidget* parent = nullptr);

  CodeCountdown* countdown() const { return countdown_; }
  void tap();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();

  EmailSource email_;
  std::function<void()> send_;
  CodeCountdown* countdown_;
};
