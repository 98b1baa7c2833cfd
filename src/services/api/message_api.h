#pragma once

#include "services/bean/common/base_response.h"
#include "services/bean/login/req_message.h"
#include "services/bean/login/req_update_message.h"
#include "services/bean/login/resp_message.h"

#include <QObject>

#include <functional>

// System notices: the list and the read/delete update.
class MessageApi {
 public:
  MessageApi() = delete;

  using ErrorCallback = std::function<void(const BaseResponse&)>;

  // No loading indicator (the main window polls it for the unread flag).
  static void getMessageList(QObject* context, const ReqMessage& request,
                             std::function<void(const RespMessage&)> success, ErrorCallback error);
  static void updateMessage(QObject* context, const ReqUpdateMessage& request,
                            std::function<void(const BaseResponse&)> success, ErrorCallback error);
};
