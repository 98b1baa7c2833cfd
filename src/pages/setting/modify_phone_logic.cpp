/*
 * Holds the chosen country of a phone change, requests the code and sends the new number. The code
 * goes to the e-mail address of the session's user, not to a phone. After the server accepts, the
 * user is changed in memory and then stored, and only when the store has answered do the refresh
 * event and the success callback run. The country list comes from a replaceable source shared by
 * all instances.
 */
#include "pages/setting/modify_phone_logic.h"

#include "pages/setting/captcha_request.h"
#include "pages/setting/setting_session.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "services/api/personal_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/account_events.h"
#include "utils/eventbus/event_bus.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QDebug>

namespace {

constexpr int kLongNumber = 11;

void phoneNotice(const QString& key) { Seams::toast().toast(Texts::tr(key)); }

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::function<QList<RegisterEnumInfo>()>& countrySource() {
  static std::function<QList<RegisterEnumInfo>()> source;
  return source;
}

}  // namespace

ModifyPhoneLogic::ModifyPhoneLogic(std::function<void()> onSucceeded, QObject* parent)
    : QObject(parent),
      countdown_(new CodeCountdown(CodeCountdown::kSettingLabels, this)),
      onSucceeded_(std::move(onSucceeded)),
      countryName_(Texts::tr(QStringLiteral("中国"))) {}

QString ModifyPhoneLogic::areaText() const {
  return QStringLiteral("(+") + areaCode_ + QStringLiteral(") ") + countryName_;
}

// Counts characters without checking that they are digits: "12345678901" becomes "123****8901",
// "1234567" becomes "1****7", and a single "5" becomes "5****5".
QString ModifyPhoneLogic::maskMobile(const QString& mobile) {
  if (mobile.isEmpty()) return mobile;
  if (mobile.size() >= kLongNumber) return mobile.left(3) + QStringLiteral("****") + mobile.right(4);
  return mobile.left(1) + QStringLiteral("****") + mobile.right(1);
}

void ModifyPhoneLogic::setCountrySource(std::function<QList<RegisterEnumInfo>()> source) {
  countrySource() = std::move(source);
}

// A set source wins even when it answers an empty list; the splash state is asked only when no
// source is set.
QList<RegisterEnumInfo> ModifyPhoneLogic::countries() {
  if (countrySource()) return countrySource()();
  SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
  if (!splash || !splash->state()->registerEnumListInfo) return {};
  return splash->state()->registerEnumListInfo->countrytype;
}

void ModifyPhoneLogic::getCaptcha() {
  const DBUser* user = SettingSession::user();
  // Takes mail, the full address, because mailNo holds the masked form meant for display.
  requestEmailCode(countdown_, user ? user->mail.value_or(QString()) : QString());
}

void ModifyPhoneLogic::chooseCountry(const RegisterEnumInfo& country) {
  areaCode_ = country.countryCode.value_or(QString());
  countryName_ = country.name.value_or(QString());
  // Emitted after both fields are set, so a listener calling areaText() never sees a new code with
  // an old country name.
  Q_EMIT changed();
}

void ModifyPhoneLogic::confirm(const QString& code, const QString& mobile) {
  if (code.isEmpty()) {
    phoneNotice(QStringLiteral("请输入验证码"));
    return;
  }
  if (mobile.isEmpty()) {
    phoneNotice(QStringLiteral("请输入新手机号"));
    return;
  }
  ReqPersonChangePhone request;
  request.mobile = mobile;
  request.mobileType = areaCode_;
  request.code = code;
  // Copied now because chooseCountry may change areaCode_ before the reply arrives; the user must
  // get the code that was sent.
  const QString areaCode = areaCode_;
  PersonalApi::changePhone(
      this, request,
      [this, mobile, areaCode](const QJsonObject&) {
        phoneNotice(QStringLiteral("手机号修改成功"));
        DBUser* user = SettingSession::user();
        // Captures only this and is copied into the store callback, since it has to outlive this
        // reply handler.
        auto finish = [this] {
          EventBus::instance().fire(RefreshBasicInfo());
          safeCall(onSucceeded_, "phone changed");
        };
        if (!user) {
          finish();
          return;
        }
        user->mobile = mobile;
        user->mobileNo = maskMobile(mobile);
        user->mobileType = areaCode;
        // Stores the user after all three phone fields are set, so the saved row carries the
        // number, its mask and its area code together.
        DBManager::getInstance().saveUserByDBUser(*user, this, [finish](const DbResult<qint64>& saved) {
          // The server has the new number: the change completes even when
          // the local copy could not be written.
          if (!saved.ok) qWarning().noquote() << "storing the new phone number failed:" << saved.error;
          finish();
        });
      },
      [](const BaseResponse& failure) { Seams::toast().toast(failure.msg); });
}
