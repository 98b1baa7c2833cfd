/*
 * Turns a failed reply into a log line and a toast. `what` names the failed request in the log
 * only; the user sees just the message.
 */
#include "pages/trade/pc/trade_stock/list_table/list_failure.h"

#include "services/bean/common/base_response.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDebug>

namespace ListFailure {

void report(const char* what, const BaseResponse& reply) {
  qWarning().noquote() << "trade list:" << what << "failed:" << reply.code << reply.msg;
  Seams::toast().toast(reply.msg.isEmpty() ? Texts::tr(BaseResponse::unknownErrorText()) : reply.msg);
}

}  // namespace ListFailure
