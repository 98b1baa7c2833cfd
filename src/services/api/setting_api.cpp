#include "services/api/setting_api.h"

#include "services/api/api_forms.h"

void SettingApi::getLogOff(QObject* context, std::function<void(const BaseResponse&)> success, ErrorCallback error) {
  HttpManager::getInstance()->post(context, QStringLiteral("FinanceAppAPI/user/loginOut"), true,
                                   ApiForms::b(std::move(success), std::move(error)));
}

void SettingApi::getCancelAccount(QObject* context, std::function<void(const QJsonObject&)> success,
                                  ErrorCallback error) {
  HttpManager::getInstance()->post(context, QStringLiteral("FinanceAppAPI/user/closeUser"), true,
                                   ApiForms::c(std::move(success), std::move(error)));
}
