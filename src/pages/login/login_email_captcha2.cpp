/*
 * Offers the same get-code tap as the link, as a fixed-size outlined button whose title follows
 * the countdown.
 */
#include "pages/login/login_email_captcha2.h"

#include "common/fixed_colors.h"
#include "pages/login/email_code_request.h"
#include "widgets/style/button_styles.h"

LoginEmailCaptcha2::LoginEmailCaptcha2(EmailSource email, std::function<void()> send, QWidget* parent)
    : QPushButton(parent),
      email_(std::move(email)),
      send_(std::move(send)),
      countdown_(new CodeCountdown(CodeCountdown::kSignInLabels, this)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  ButtonStyles::Outlined look;
  look.color = QColor::fromRgba(FixedColors::kBrandHover);
  look.radius = kRadius;
  look.fontPixels = kFontSize;
  setStyleSheet(ButtonStyles::outlined(look));
  connect(this, &QPushButton::clicked, this, [this] { tap(); });
  connect(countdown_, &CodeCountdown::changed, this, [this] { refresh(); });
  refresh();
}

// A missing address source counts as an empty address, which is refused.
void LoginEmailCaptcha2::tap() { EmailCodeRequest::tap(countdown_, email_ ? email_() : QString(), send_); }

// Only the title changes: the button stays enabled during the countdown, and
// EmailCodeRequest::tap() is what ignores the clicks.
void LoginEmailCaptcha2::refresh() { setText(countdown_->label()); }
