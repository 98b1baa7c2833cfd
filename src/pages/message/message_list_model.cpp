/*
 * Serves the notices straight from the shared state and keeps only their parsed previews, matched
 * to the notices by row number. So reload has to run after the state's list is replaced; until
 * then the previews belong to the old notices. Tick changes need no reload, as data reads them
 * live and a dataChanged is enough.
 */
#include "pages/message/message_list_model.h"

#include "pages/message/message_state.h"
#include "pages/message/notice_preview.h"

MessageListModel::MessageListModel(const MessageState* state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {
  reload();
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(state_->messageList.size());
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= state_->messageList.size()) return {};
  const MessageInfo& info = state_->messageList.at(index.row());
  switch (role) {
    case TitleRole: return info.noticeName.value_or(QString());
    case PreviewRole: return previews_.value(index.row());
    case TimeRole: return info.createtime.value_or(QString());
    case ReadRole: return info.isRead.value_or(0) == 1;
    case SelectedRole: return info.selected;
    default: return {};
  }
}

void MessageListModel::reload() {
  beginResetModel();
  previews_.clear();
  previews_.reserve(state_->messageList.size());
  for (const MessageInfo& info : state_->messageList)
    previews_ << NoticePreview::text(info.noticeContent.value_or(QString()));
  endResetModel();
}

void MessageListModel::allTicked() {
  // An empty list has no last row: index(-1) would be invalid, so no signal is sent.
  if (rowCount() == 0) return;
  Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

void MessageListModel::rowTicked(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QModelIndex changed = index(row);
  Q_EMIT dataChanged(changed, changed, {SelectedRole});
}
