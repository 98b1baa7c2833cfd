#include "services/api/message_api.h"

#include "services/api/api_forms.h"

void MessageApi::getMessageList(QObject* context, const ReqMessage& request,
                                std::function<void(const RespMessage&)> success, ErrorCallback error) {
  HttpManager::getInstance()->post(context, QStringLiteral("FinanceAppAPI/sysnotice/query"), false, request.toJson(),
                                   ApiForms::a<RespMessage>(std::move(success), std::move(error)));
}

void MessageApi::updateMessage(QObject* context, const ReqUpdateMessage& request,
                               std::function<void(const BaseResponse&)> success, ErrorCallback error) {
  HttpManager::getInstance()->post(context, QStringLiteral("FinanceAppAPI/sysnotice/update"), true, request.toJson(),
                                   ApiForms::b(std::move(success), std::move(error)));
}
