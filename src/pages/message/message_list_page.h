#pragma once

#include <QListView>

#include <functional>

class MessageListModel;
class MessageRowDelegate;
struct MessageState;

// The notice rows, scrolling vertically. A tap on a row's header line ticks
// the notice; a tap anywhere else on the row opens it.
class MessageListPage final : public QListView {
  Q_OBJECT
 public:
  MessageListPage(const MessageState* state, QWidget* parent = nullptr);

  void onHeaderTap(std::function<void(int row)> tap) { headerTap_ = std::move(tap); }
  void onRowTap(std::function<void(int row)> tap) { rowTap_ = std::move(tap); }

  MessageListModel* listModel() const { return model_; }
  // The list was replaced.
  void reload();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MessageListModel* model_;
  MessageRowDelegate* delegate_;
  std::function<void(int)> headerTap_;
  std::function<void(int)> rowTap_;
};
