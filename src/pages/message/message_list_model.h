#pragma once

#include <QAbstractListModel>
#include <QStringList>

struct MessageState;

// The notices of the message centre as list rows. The previews are parsed
// once per replaced list, not per paint.
class MessageListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    TitleRole = Qt::DisplayRole,
    PreviewRole = Qt::UserRole + 1,
    TimeRole,
    ReadRole,
    SelectedRole,
  };

  explicit MessageListModel(const MessageState* state, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The state's list was replaced.
  void reload();
  // Every tick changed.
  void allTicked();
  // Only the tick of `row` changed.
  void rowTicked(int row);

 private:
  const MessageState* state_;
  QStringList previews_;
};
