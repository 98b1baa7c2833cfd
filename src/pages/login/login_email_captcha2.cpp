#include "pages/login/login_email_captcha2.h"

#include "common/fixed_colors.h"

LoginEmailCaptcha2::LoginEmailCaptcha2(EmailSource email, std::function<void()> send, QWidget* parent)
    : QPushButton(parent), email_(std::move(email)), send_(std::move(send)), countdown_(new EmailCodeCountdown(this)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  const QString link = QColor::fromRgba(FixedColors::kBrandHover).name();
  setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                               "border-radius: 2px; font-size: 12px; }")
                    .arg(link));
  connect(this, &QPushButton::clicked, this, [this] { tap(); });
  connect(countdown_, &EmailCodeCountdown::changed, this, [this] { refresh(); });
  refresh();
}

void LoginEmailCaptcha2::tap() { countdown_->tap(email_ ? email_() : QString(), send_); }

void LoginEmailCaptcha2::refresh() { setText(countdown_->label()); }
