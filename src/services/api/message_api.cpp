/*
 * Sends notice requests as JSON and leaves the outcome to a reply handler that owns both
 * callbacks.
 */
#include "services/api/message_api.h"

#include "services/api/api_forms.h"
#include "services/api/api_post.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

// The success side receives the reply read as a RespMessage, so the caller needs no JSON handling
// of its own.
void MessageApi::getMessageList(QObject* context, const ReqMessage& request,
                                std::function<void(const RespMessage&)> success, ErrorCallback error) {
  post(context, "FinanceAppAPI/sysnotice/query", kNoOverlay, request.toJson(),
       ApiForms::replyRecord<RespMessage>(std::move(success), std::move(error)));
}

// Success carries just the envelope; a caller that shows the list has to query it again or adjust
// its own copy.
void MessageApi::updateMessage(QObject* context, const ReqUpdateMessage& request,
                               std::function<void(const BaseResponse&)> success, ErrorCallback error) {
  post(context, "FinanceAppAPI/sysnotice/update", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}
