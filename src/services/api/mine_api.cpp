#include "services/api/mine_api.h"

#include "services/api/api_forms.h"

void MineApi::updateVersion(QObject* context, std::function<void(const RespUpdateVersion&)> success,
                            ApiOptions options) {
  HttpManager::getInstance()->post(context, QStringLiteral("FinanceAppAPI/version/queryAppVersion"),
                                   options.withLoading,
                                   ApiForms::h<RespUpdateVersion>(std::move(success), std::move(options.onError)));
}
