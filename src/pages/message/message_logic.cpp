/*
 * Moves the message centre's data between the shared state, the server and the views. A query runs
 * in two steps, login check and then request, and a good reply ends in applyReply, which replaces
 * the list and signals the views. Marking and deleting do not edit the list locally: they send the
 * ids and, on success, query again. The state is changed before a signal goes out, because the
 * slots read it from there.
 */
#include "pages/message/message_logic.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "services/api/message_api.h"
#include "services/bean/common/base_response.h"
#include "services/bean/login/req_message.h"
#include "services/bean/login/req_update_message.h"
#include "services/bean/login/resp_message.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

namespace {

// The query reply promises every member of every notice, and the total.
bool isComplete(const RespMessage& reply) {
  if (!reply.count) return false;
  // An empty list with a count passes, since all_of holds for no elements; that is how a filter
  // without notices empties the view.
  return std::all_of(reply.data.cbegin(), reply.data.cend(), [](const MessageInfo& info) {
    return info.id && info.noticeName && info.noticeContent && info.createtime && info.isRead;
  });
}

void toastFailure(const char* what, const BaseResponse& reply) {
  qWarning().noquote() << "message centre:" << what << "failed:" << reply.code << reply.msg;
  Seams::toast().toast(reply.msg.isEmpty() ? Texts::tr(BaseResponse::unknownErrorText()) : reply.msg);
}

}  // namespace

MessageLogic::MessageLogic(MessageState* state) : state_(state) {}

MessageLogic::~MessageLogic() { streamMessage_.cancel(); }

void MessageLogic::onInit() {
  streamMessage_ = MainNavigation::onPageChange(this, [this](int page, bool) {
    if (page == kMessagePage) _getMessageList();
  });
}

void MessageLogic::onClose() {
  beginClose();
  streamMessage_.cancel();
}

void MessageLogic::_getMessageList() {
  if (isClosed()) return;
  DBManager::getInstance().isStockLogin(
      this, bound([this](const DbResult<bool>& loggedIn) {
        // Without a login no request goes out and the list on show stays as it was.
        if (!loggedIn.value) return;
        ReqMessage request;
        request.start = 0;
        request.size = kPageSize;
        // Read when the login answer arrives, so a filter chosen in between is the one asked for.
        request.state = state_->index;
        MessageApi::getMessageList(this, request, bound([this](const RespMessage& reply) { applyReply(reply); }),
                                   bound([this](const BaseResponse& reply) { toastFailure("notice query", reply); }));
      }));
}

void MessageLogic::applyReply(const RespMessage& reply) {
  if (!isComplete(reply)) {
    // A reply that lacks members cannot be shown; the list stays.
    toastFailure("notice query (incomplete notices or no count)", BaseResponse::failure());
    return;
  }
  state_->messageList = reply.data;
  state_->listRead = true;
  // The ticks belong to the old list, so they and isAll start afresh; after a successful update
  // the reload therefore leaves nothing ticked.
  for (MessageInfo& info : state_->messageList) info.selected = false;
  state_->isAll = false;
  Q_EMIT listChanged();
  update();
}

void MessageLogic::showMessageType() {
  state_->dropDown = true;
  update();
  Q_EMIT messageTypeListRequested();
}

void MessageLogic::closeMessageType() {
  state_->dropDown = false;
  update();
}

void MessageLogic::chooseMessageType(int i) {
  state_->dropDown = false;
  // Choosing the filter already in force, or a row outside kAll to kUnread, only closes the list
  // and sends no query.
  if (i != state_->index && i >= MessageState::kAll && i <= MessageState::kUnread) {
    state_->index = i;
    _getMessageList();
  }
  update();
}

void MessageLogic::isAllSelect(bool flag) {
  state_->isAll = flag;
  for (MessageInfo& info : state_->messageList) info.selected = flag;
  Q_EMIT ticksChanged();
  update();
}

void MessageLogic::messageSingleSelect(int i) {
  QList<MessageInfo>& list = state_->messageList;
  if (i < 0 || i >= list.size()) return;
  list[i].selected = !list[i].selected;
  // Recomputed over the whole list: with three notices the third tick switches select-all on, and
  // removing one switches it off again.
  state_->isAll = std::all_of(list.cbegin(), list.cend(), [](const MessageInfo& info) { return info.selected; });
  Q_EMIT rowChanged(i);
  update();
}

void MessageLogic::updateMessage(int state) {
  QList<qint64> ids;
  // Only ticked notices with an id can be sent; if none is left, the user gets a hint and no
  // request goes out.
  for (const MessageInfo& info : state_->messageList)
    if (info.selected && info.id) ids.append(*info.id);
  if (ids.isEmpty()) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请先选择一条消息")));
    return;
  }
  sendUpdate(ids, state, true);
}

void MessageLogic::updateMessage2(qint64 id) { sendUpdate({id}, ReqUpdateMessage::kMarkRead, false); }

void MessageLogic::sendUpdate(const QList<qint64>& ids, int state, bool toastOnSuccess) {
  ReqUpdateMessage request;
  request.ids = ids;
  request.state = state;
  // The REST client shows the loading overlay for this call and closes it
  // before either callback runs.
  MessageApi::updateMessage(this, request, bound([this, toastOnSuccess](const BaseResponse&) {
                              if (toastOnSuccess) Seams::toast().toast(Texts::tr(QStringLiteral("操作成功")));
                              _getMessageList();
                              refreshUnreadDot();
                            }),
                            bound([this](const BaseResponse& reply) { toastFailure("notice update", reply); }));
}

void MessageLogic::messageDetail(const MessageInfo& info) { Q_EMIT messageDetailRequested(info); }

void MessageLogic::openMessage(int i) {
  if (i < 0 || i >= state_->messageList.size()) return;
  // A copy, so the notice stays whole even if the list is replaced while it is handed on. The
  // dialog is asked for without waiting for the reply, so a failed mark only toasts and the notice
  // opens all the same.
  const MessageInfo info = state_->messageList.at(i);
  if (info.id) updateMessage2(*info.id);
  messageDetail(info);
}

void MessageLogic::refreshUnreadDot() {
  // The main window may be absent (the page alone in tests and the gallery).
  if (MainLogic* main = ControllerRegistry::find<MainLogic>()) main->getMessageList();
}
