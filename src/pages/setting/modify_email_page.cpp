/*
 * Lays out the e-mail change form and forwards its clicks to ModifyEmailLogic, which does the
 * checks and the requests. The fields are read at the moment of the click, so the logic holds no
 * copy of half-typed input. The code button follows the logic's countdown, which is why the logic
 * is created before the rows.
 */
#include "pages/setting/modify_email_page.h"

#include "pages/setting/code_button.h"
#include "pages/setting/form_rows.h"
#include "pages/setting/setting_session.h"
#include "pages/setting/setting_widgets.h"
#include "utils/eventbus/account_events.h"
#include "utils/eventbus/event_bus.h"
#include "utils/translation/texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowGap = 14;
constexpr int kFirstGap = 20;
constexpr int kButtonGap = 30;

}  // namespace

ModifyEmailPage::ModifyEmailPage(QWidget* window)
    : FormDialog(window, Texts::tr(QStringLiteral("修改邮箱")), kWidth, kHeight) {
  setObjectName(QStringLiteral("ModifyEmailPage"));
  logic_ = new ModifyEmailLogic(closeAndClear(), this);
  const QStringList labels{Texts::tr(QStringLiteral("旧邮箱")), Texts::tr(QStringLiteral("新邮箱")),
                           Texts::tr(QStringLiteral("验证码"))};
  // One width shared by the three labels keeps the fields aligned under each other.
  const int labelWidth = SettingWidgets::labelColumn(labels, SettingWidgets::byLocale(50, 70));
  QVBoxLayout* column = beginForm(kFormHeight, kFirstGap, kRowGap);
  QWidget* form = column->parentWidget();
  const DBUser* user = SettingSession::user();
  oldMail_ =
      SettingWidgets::valueBox(user ? user->mailNo.value_or(QString()) : QString(), kFieldWidth, kFieldHeight, form);
  // FormRows::add puts a stretch before the label; this one behind the content balances it and
  // centres the row.
  FormRows::add(column, labels[0], labelWidth, oldMail_)->addStretch(1);
  mail_ = keep(
      SettingWidgets::textField(Texts::tr(QStringLiteral("请输入新邮箱")), kFieldWidth, kFieldHeight, false, form));
  FormRows::add(column, labels[1], labelWidth, mail_)->addStretch(1);
  code_ =
      keep(SettingWidgets::textField(Texts::tr(QStringLiteral("请输入验证码")), kCodeWidth, kFieldHeight, false, form));
  QHBoxLayout* codeRow = FormRows::add(column, labels[2], labelWidth, code_);
  // 225 - 134 - 90 leaves 1 pixel, so the code field and its button together end where the wider
  // fields end.
  codeRow->addSpacing(kFieldWidth - kCodeWidth - kCodeButtonWidth);
  codeButton_ = makeCodeButton(logic_->countdown(), kCodeButtonWidth, kFieldHeight, form);
  connect(codeButton_, &QPushButton::clicked, this, [this] { logic_->getCaptcha(mail_->text()); });
  codeRow->addWidget(codeButton_);
  codeRow->addStretch(1);
  // The column already puts kRowGap between its rows, so only the remaining 30 - 14 = 16 is added
  // to reach kButtonGap.
  column->addSpacing(kButtonGap - kRowGap);
  confirm_ = SettingWidgets::accentButton(Texts::tr(QStringLiteral("确认修改")), kButtonMinWidth, kButtonHeight, form);
  connect(confirm_, &QPushButton::clicked, this, [this] { logic_->confirm(mail_->text(), code_->text()); });
  endForm(column, confirm_);
}

// Only the close icon announces RefreshModifyEmail here; a successful change leaves through the
// closeAndClear() callback given to the logic.
void ModifyEmailPage::onCloseIcon() {
  EventBus::instance().fire(RefreshModifyEmail());
  close();
}

ModifyEmailPage* ModifyEmail::modifyEmailDialog(QWidget* window) { return Dialog::presentNew<ModifyEmailPage>(window); }
