/*
 * Builds a pane that greets the user by the e-mail kept in the login state and offers three
 * actions: carry on, switch e-mail or open an account. Its content is fixed at construction, and
 * each button forwards its tap to the logic, which does the work.
 */
#include "pages/login/qd_email_quick_login_page.h"

#include "pages/login/login_button.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_pane_style.h"
#include "utils/translation/texts.h"

#include <QLabel>
#include <QVBoxLayout>

QDEmailQuickLoginPage::QDEmailQuickLoginPage(LoginLogic* logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kRowGap);
  column->addStretch(1);
  title_ = LoginPaneStyle::title(Texts::tr(QStringLiteral("邮箱快速登录")), this);
  column->addWidget(title_, 0, Qt::AlignHCenter);
  // The e-mail is put into the text once, here; a later change in the state does not reach the
  // label.
  greeting_ = new QLabel(Texts::tr(QStringLiteral("尊敬的客户"), {logic->state()->quickLoginEmail}), this);
  // Keeps Qt from taking characters of the e-mail for rich text markup.
  greeting_->setTextFormat(Qt::PlainText);
  greeting_->setStyleSheet(LoginPaneStyle::textStyle(LoginPaneStyle::kText, kGreetingFontSize));
  greeting_->setAlignment(Qt::AlignCenter);
  greeting_->setWordWrap(true);
  greeting_->setFixedWidth(LoginButton::kWidth + 40);
  // As high as its lines at that width: a centred widget in a column gets its
  // size hint, which is one line.
  greeting_->ensurePolished();  // its style sheet sets the font
  // Word wrap, width and style sheet must be set before this, as the height is measured from them.
  greeting_->setFixedHeight(greeting_->heightForWidth(greeting_->width()));
  column->addWidget(greeting_, 0, Qt::AlignHCenter);
  login_ = new LoginButton(Texts::tr(QStringLiteral("登录")),
                           QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->getUserInfo(); }));
  changeEmail_ = new LoginButton(Texts::tr(QStringLiteral("切换邮箱")),
                                 QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->changeEmail(); }),
                                 LoginButton::Look::Outlined);
  openAccount_ = new LoginButton(Texts::tr(QStringLiteral("极速开户")),
                                 QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->openAccount(); }),
                                 LoginButton::Look::Outlined);
  // The buttons were made without a parent; adding them to the column gives them this page as
  // parent and owner.
  for (LoginButton* button : {login_, changeEmail_, openAccount_}) column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch(1);
}
