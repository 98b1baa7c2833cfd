/*
 * Builds the password form and ties it to its controller. The button passes the typed password to
 * AuthorizeTradeLogic::confirm(), and a success comes back through the callback given to the
 * controller, which closes the dialog and informs the opener.
 */
#include "pages/setting/authorize_trade_page.h"

#include "pages/setting/form_rows.h"
#include "pages/setting/setting_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AuthorizeTradePage::AuthorizeTradePage(QWidget* window, bool granted, std::function<void(bool)> onResult)
    : FormDialog(window, Texts::tr(QStringLiteral("调整授权")), kWidth, kHeight) {
  setObjectName(QStringLiteral("AuthorizeTradePage"));
  // The controller is a child of the dialog, so it cannot outlive the widgets its callback uses.
  logic_ = new AuthorizeTradeLogic(
      granted,
      [this, onResult = std::move(onResult)](bool state) {
        // The password is cleared and the dialog closed before the opener hears of the new state.
        clearFields();
        close();
        safeCall(onResult, "authorisation result", state);
      },
      this);
  auto* form = panelLayout();
  const QString label = Texts::tr(QStringLiteral("交易密码"));
  const int labelWidth = SettingWidgets::labelColumn({label}, SettingWidgets::byLocale(70, 90));
  // The field width depends on the label column and on the room in the row, so the label has to be
  // measured first.
  const int fieldWidth = SettingWidgets::fieldBehind(labelWidth, SettingWidgets::byLocale(220, 240), rowRoom());
  password_ = keep(
      SettingWidgets::textField(Texts::tr(QStringLiteral("请输入交易密码")), fieldWidth, kFieldHeight, true, panel()));
  form->addSpacing(kFieldTop);
  FormRows::add(form, label, labelWidth, password_)->addStretch(1);
  form->addSpacing(kButtonGap);
  confirm_ =
      SettingWidgets::accentButton(Texts::tr(QStringLiteral("确认调整授权")), kButtonMinWidth, kButtonHeight, panel());
  // The text is read at the click, so the controller gets what is in the field at that moment.
  connect(confirm_, &QPushButton::clicked, this, [this] { logic_->confirm(password_->text()); });
  form->addWidget(confirm_, 0, Qt::AlignHCenter);
  form->addStretch(1);
}
