/*
 * Makes a label act as a get-code link. A left click goes through EmailCodeRequest::tap(), which
 * starts the countdown, and each change of the countdown redraws the link.
 */
#include "pages/login/login_email_captcha.h"

#include "pages/login/email_code_request.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"

#include <QMouseEvent>

LoginEmailCaptcha::LoginEmailCaptcha(EmailSource email, std::function<void()> send, QWidget* parent)
    : QLabel(parent),
      email_(std::move(email)),
      send_(std::move(send)),
      countdown_(new CodeCountdown(CodeCountdown::kSignInLabels, this)) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  connect(countdown_, &CodeCountdown::changed, this, [this] { refresh(); });
  // The first draw is done by hand, as changed() has not fired yet.
  refresh();
}

// Without an address source the address is empty, and the check refuses it with a toast.
void LoginEmailCaptcha::tap() { EmailCodeRequest::tap(countdown_, email_ ? email_() : QString(), send_); }

void LoginEmailCaptcha::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Releasing outside the label cancels the click, as with a button.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void LoginEmailCaptcha::refresh() {
  const bool enabled = countdown_->enabled();
  // While it counts down it takes no tap: a disabled control, drawn dim.
  setEnabled(enabled);
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  const QRgb colour = enabled ? kLink : kLinkDisabled;
  // Colour and text are set anew on each change.
  setStyleSheet(PlainStyles::sizedText(QColor::fromRgba(colour), kFontSize));
  setText(countdown_->label());
}
