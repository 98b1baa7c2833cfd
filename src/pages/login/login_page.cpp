/*
 * Lays out the sign-in window and keeps its right side in step with the controller's state. Each
 * update request compares a key of the state's shape with the one last built: a different key
 * replaces the pane, an equal one refreshes the e-mail or account pane in place. The state belongs
 * to the controller, so it may be read just as long as the controller lives.
 */
#include "pages/login/login_page.h"

#include "pages/login/login_picture.h"
#include "pages/login/qd_account_login_page.h"
#include "pages/login/qd_email_login_page.h"
#include "pages/login/qd_email_quick_login_page.h"
#include "pages/login/qd_login_text_field.h"
#include "pages/update/update_front_page.h"
#include "router/controller_registry.h"
#include "utils/common/picture_preload.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/style/palette_colors.h"
#include "widgets/window/login_window_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

LoginPage::LoginPage(QWidget* parent, LoginLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("LoginPage"));
  setAutoFillBackground(true);
  PaletteColors::set(this, QPalette::Window, QColor::fromRgba(kGround));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  picture_ = new QLabel(this);
  const QPixmap picture = QPixmap::fromImage(PicturePreload::take(LoginPicture::path()));
  picture_->setPixmap(picture);
  // The size is in logical pixels: a picture 600 pixels wide with a device ratio of 2 takes 300. A
  // missing picture leaves the label without a fixed size.
  if (!picture.isNull()) picture_->setFixedSize(picture.deviceIndependentSize().toSize());
  row->addWidget(picture_);
  right_ = new QWidget(this);
  auto* rightLayout = new QVBoxLayout(right_);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  row->addWidget(right_, 1);
  buttons_ = new LoginWindowButtons(this);

  logic_ = ControllerRegistry::put(logic ? logic : new LoginLogic());
  state_ = logic_->state();
  connect(logic_, &QDLogic::updateRequested, this, [this] { onUpdate(); });
  connect(logic_, &LoginLogic::updateOffered, this,
          [this](const UpdateOffer& offer) { UpdateFrontPage::presentOver(window(), offer); });
  connect(logic_, &LoginLogic::emailFocusRequested, this, [this] {
    // The cast gives null while another pane is shown, and the focus request is then dropped.
    if (auto* pane = dynamic_cast<QDEmailLoginPage*>(pane_.data())) pane->emailField()->edit()->setFocus();
  });
  rebuildPane();
  buttons_->raise();
  // Comes last, when the signals are connected and a pane exists, so that anything announced from
  // here finds its receiver.
  logic_->onReady();
}

void LoginPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  buttons_->setGeometry(0, 0, width(), buttons_->sizeHint().height());
  buttons_->raise();
}

// The default state gives "1/1/1/1/". Any field whose change needs a new pane must be part of this
// key. The e-mail is filled in last, so a "%1" inside it is not taken for a placeholder.
QString LoginPage::shapeKey() const {
  return QStringLiteral("%1/%2/%3/%4/%5")
      .arg(state_->pageIndex)
      .arg(state_->loginType)
      .arg(state_->passwordObscure)
      .arg(state_->accountPasswordObscure)
      .arg(state_->quickLoginEmail);
}

void LoginPage::onUpdate() {
  // Must precede shapeKey(): state_ is a plain pointer into the controller and dangles once that
  // is gone.
  if (!logic_) return;
  if (shapeKey() != shownShape_) {
    rebuildPane();
    return;
  }
  if (auto* pane = dynamic_cast<QDEmailLoginPage*>(pane_.data())) pane->refresh();
  if (auto* pane = dynamic_cast<QDAccountLoginPage*>(pane_.data())) pane->refresh();
}

// Records the key first, so that further updates with the same shape refresh this pane. The old
// pane is hidden at once because its deletion waits for the event loop.
void LoginPage::rebuildPane() {
  shownShape_ = shapeKey();
  if (pane_) {
    // The pane may be inside one of its own handlers (the mode switch).
    pane_->hide();
    pane_->deleteLater();
  }
  switch (state_->pageIndex) {
    case LoginState::kEmailPane: pane_ = new QDEmailLoginPage(logic_, right_); break;
    case LoginState::kAccountPane: pane_ = new QDAccountLoginPage(logic_, right_); break;
    default: pane_ = new QDEmailQuickLoginPage(logic_, right_); break;
  }
  right_->layout()->addWidget(pane_);
}
