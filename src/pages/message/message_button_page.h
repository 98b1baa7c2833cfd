#pragma once

#include <QWidget>

#include <functional>

class RuvoButtonPage;
struct MessageState;

// The action bar above the notices: select-all, "标记为已读", "删除" and, at
// the right end, the filter box with its arrow. It draws the state and
// forwards taps.
class MessageButtonPage final : public QWidget {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void()> selectAll;
    std::function<void()> markRead;
    std::function<void()> remove;
    std::function<void()> openFilter;
  };

  MessageButtonPage(const MessageState* state, Actions actions, QWidget* parent = nullptr);

  RuvoButtonPage* markReadButton() const { return markRead_; }
  RuvoButtonPage* deleteButton() const { return delete_; }
  QRect selectAllRect() const;
  QRect filterRect() const;
  // The filter's name as shown.
  QString filterText() const;

  // Texts follow the display language.
  void retranslate();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeButtons();
  void rebuildButtons();
  int selectAllTextWidth() const;

  const MessageState* state_;
  Actions actions_;
  RuvoButtonPage* markRead_ = nullptr;
  RuvoButtonPage* delete_ = nullptr;
};
