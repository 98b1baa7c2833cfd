/*
 * Builds the password dialog for both kinds, which differ here only in title and object name. The
 * confirm button passes the three typed texts to ModifyPwdLogic, which checks and sends them. On
 * success the logic calls back into the page, which closes, empties its fields and then informs
 * its opener.
 */
#include "pages/setting/modify_pwd_page.h"

#include "pages/setting/form_rows.h"
#include "pages/setting/setting_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ModifyPwdPage::ModifyPwdPage(QWidget* window, ModifyPwdLogic::Kind kind, std::function<void()> onSuccess)
    : FormDialog(window,
                 Texts::tr(kind == ModifyPwdLogic::Kind::Login ? QStringLiteral("修改登录密码")
                                                               : QStringLiteral("修改交易密码")),
                 kWidth, kHeight) {
  setObjectName(kind == ModifyPwdLogic::Kind::Login ? QStringLiteral("ModifyLoginPwdPage")
                                                    : QStringLiteral("ModifyTradePwdPage"));
  // The logic is a child of the page, so the captured this stays valid for as long as the logic
  // can call back. The opener's callback runs last, after the passwords have been cleared from the
  // fields.
  logic_ = new ModifyPwdLogic(
      kind,
      [this, onSuccess = std::move(onSuccess)] {
        close();
        clearFields();
        safeCall(onSuccess, "password changed");
      },
      this);
  const QStringList labels{Texts::tr(QStringLiteral("旧密码")), Texts::tr(QStringLiteral("新密码")),
                           Texts::tr(QStringLiteral("确认密码"))};
  const int labelWidth = SettingWidgets::labelColumn(labels, SettingWidgets::byLocale(70, 100));
  // Derived from the label width, which varies with the locale, and the room in a row, so label
  // and field are sized together.
  const int fieldWidth = SettingWidgets::fieldBehind(labelWidth, kFieldWidth, rowRoom());
  auto* form = panelLayout();
  auto field = [this, fieldWidth](const char* hint) {
    return keep(SettingWidgets::textField(Texts::tr(QString::fromUtf8(hint)), fieldWidth, kFieldHeight, true, panel()));
  };
  // Created in the order they appear, because Qt's default tab order follows creation.
  old_ = field("请输入旧密码");
  new_ = field("请输入新密码(6-20位数字或字母)");
  repeat_ = field("请再次输入新密码");
  form->addSpacing(kFirstGap);
  FormRows::add(form, labels[0], labelWidth, old_)->addStretch(1);
  form->addSpacing(kRowGap);
  FormRows::add(form, labels[1], labelWidth, new_)->addStretch(1);
  form->addSpacing(kRowGap);
  FormRows::add(form, labels[2], labelWidth, repeat_)->addStretch(1);
  form->addSpacing(kButtonGap);
  confirm_ =
      SettingWidgets::accentButton(Texts::tr(QStringLiteral("确认修改")), kButtonMinWidth, kButtonHeight, panel());
  connect(confirm_, &QPushButton::clicked, this,
          [this] { logic_->confirm(old_->text(), new_->text(), repeat_->text()); });
  form->addWidget(confirm_, 0, Qt::AlignHCenter);
  form->addStretch(1);
}
