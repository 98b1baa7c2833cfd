/*
 * Lays out the phone change form and connects it to ModifyPhoneLogic, which owns the country, the
 * countdown and the requests. The country travels in a circle: a click on the area box opens the
 * list, the choice goes to the logic, and its changed signal rewrites the box. The code and the
 * number are read from their fields only when the confirm button is clicked.
 */
#include "pages/setting/modify_phone_page.h"

#include "pages/setting/code_button.h"
#include "pages/setting/form_rows.h"
#include "pages/setting/my_pop_country_page.h"
#include "pages/setting/setting_session.h"
#include "pages/setting/setting_style.h"
#include "pages/setting/setting_widgets.h"
#include "utils/eventbus/account_events.h"
#include "utils/eventbus/event_bus.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPhoneFirstGap = 20;
constexpr int kPhoneRowGap = 14;

}  // namespace

ModifyPhonePage::ModifyPhonePage(QWidget* window)
    : FormDialog(window, Texts::tr(QStringLiteral("修改手机号")), kWidth, kHeight) {
  setObjectName(QStringLiteral("ModifyPhonePage"));
  // Created before the rows because the code button needs its countdown and the area box its
  // starting text.
  logic_ = new ModifyPhoneLogic(closeAndClear(), this);
  const QStringList labels{Texts::tr(QStringLiteral("邮箱")), Texts::tr(QStringLiteral("验证码")),
                           Texts::tr(QStringLiteral("区号")), Texts::tr(QStringLiteral("新手机"))};
  const int labelWidth = SettingWidgets::labelColumn(labels, kLabelWidth);
  QVBoxLayout* column = beginForm(kFormHeight, kPhoneFirstGap, kPhoneRowGap);
  QWidget* form = column->parentWidget();
  const DBUser* user = SettingSession::user();
  // Shows the masked address, while getCaptcha sends to the full one; without a user or a masked
  // address the box gets an empty string.
  mail_ =
      SettingWidgets::valueBox(user ? user->mailNo.value_or(QString()) : QString(), kFieldWidth, kFieldHeight, form);
  FormRows::add(column, labels[0], labelWidth, mail_)->addStretch(1);

  code_ =
      keep(SettingWidgets::textField(Texts::tr(QStringLiteral("请输入验证码")), kCodeWidth, kFieldHeight, false, form));
  QHBoxLayout* codeRow = FormRows::add(column, labels[1], labelWidth, code_);
  // 230 - 134 - 90 leaves 6 pixels between field and button, so the row is as wide as the other
  // fields.
  codeRow->addSpacing(kFieldWidth - kCodeWidth - kCodeButtonWidth);
  codeButton_ = makeCodeButton(logic_->countdown(), kCodeButtonWidth, kFieldHeight, form);
  connect(codeButton_, &QPushButton::clicked, this, [this] { logic_->getCaptcha(); });
  codeRow->addWidget(codeButton_);
  codeRow->addStretch(1);

  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  area_ = new QPushButton(logic_->areaText(), form);
  area_->setObjectName(QStringLiteral("areaBox"));
  area_->setFixedSize(kFieldWidth, kFieldHeight);
  area_->setCursor(Qt::PointingHandCursor);
  area_->setStyleSheet(PlainStyles::boxed("QPushButton", {.text = colors.text,
                                                          .ground = colors.boxBackground,
                                                          .border = colors.boxBorder,
                                                          .radius = SettingStyle::kBoxRadius,
                                                          .paddingLeft = 8,
                                                          .extraRules = QStringLiteral("text-align: left;")}));
  connect(area_, &QPushButton::clicked, this, [this] { showCountryList(); });
  // The box is never written by the country list itself; it follows the logic, so the text shown
  // is built from the area code that confirm sends.
  connect(logic_, &ModifyPhoneLogic::changed, area_, [this] { area_->setText(logic_->areaText()); });
  FormRows::add(column, labels[2], labelWidth, area_)->addStretch(1);

  mobile_ = keep(
      SettingWidgets::textField(Texts::tr(QStringLiteral("请输入新手机号")), kFieldWidth, kFieldHeight, false, form));
  // The logic rejects only an empty number, so keeping other characters out is left to this
  // filter.
  mobile_->addFilter(SettingWidgets::digitsOnly());
  FormRows::add(column, labels[3], labelWidth, mobile_)->addStretch(1);
  // The column adds kPhoneRowGap itself, so 40 - 14 = 26 or 25 - 14 = 11 is added here, giving a
  // gap of 40 or 25 by locale.
  column->addSpacing(SettingWidgets::byLocale(40, 25) - kPhoneRowGap);
  confirm_ = SettingWidgets::accentButton(Texts::tr(QStringLiteral("确认修改")), kButtonMinWidth, kButtonHeight, form);
  connect(confirm_, &QPushButton::clicked, this, [this] { logic_->confirm(code_->text(), mobile_->text()); });
  endForm(column, confirm_);
}

void ModifyPhonePage::showCountryList() {
  const QList<RegisterEnumInfo> countries = ModifyPhoneLogic::countries();
  // With no list to offer, the click does nothing and the country chosen so far stays.
  if (countries.isEmpty()) return;
  // The list is handed to PopToastManager and may outlive this dialog, so its callback holds a
  // guarded pointer and drops the choice once the logic is gone.
  QPointer<ModifyPhoneLogic> logic = logic_;
  auto* pop = new MyPopCountryPage(countries, [logic](const RegisterEnumInfo& country) {
    PopToastManager::instance().dismiss();
    if (logic) logic->chooseCountry(country);
  });
  // The box's top left corner in window coordinates; kPopOffsetY equals the box height of 26,
  // which puts the list directly below it.
  const QPoint at = area_->mapTo(area_->window(), QPoint(0, 0));
  PopToastManager::instance().buildUI(pop, area_, at.x(), at.y(), MyPopCountryPage::popHeight(countries.size()), 0,
                                      kPopOffsetY, MyPopCountryPage::kWidth);
}

// Reports a dismissal by the icon before closing; a successful change goes through closeAndClear()
// and does not pass here.
void ModifyPhonePage::onCloseIcon() {
  EventBus::instance().fire(RefreshModifyPhone());
  close();
}

ModifyPhonePage* ModifyPhone::modifyPhoneDialog(QWidget* window) { return Dialog::presentNew<ModifyPhonePage>(window); }
