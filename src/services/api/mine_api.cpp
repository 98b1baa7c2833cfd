/*
 * Posts the version query with an empty body, lets the caller choose the overlay, and has the
 * reply read into a RespUpdateVersion for the success callback.
 */
#include "services/api/mine_api.h"

#include "services/api/api_forms.h"
#include "services/api/api_post.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

void MineApi::updateVersion(QObject* context, std::function<void(const RespUpdateVersion&)> success,
                            std::function<void(const BaseResponse&)> error, bool overlay) {
  post(context, "FinanceAppAPI/version/queryAppVersion", overlay, {},
       ApiForms::replyRecord<RespUpdateVersion>(std::move(success), std::move(error)));
}
