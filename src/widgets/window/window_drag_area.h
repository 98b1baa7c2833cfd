#pragma once

#include <QPoint>
#include <QWidget>

// Empty title-bar space that moves the frameless top-level window when
// dragged, and maximises or restores it on a double click when allowed.
class WindowDragArea final : public QWidget {
 public:
  explicit WindowDragArea(bool maximizeOnDoubleClick = false, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool maximizeOnDoubleClick_;
  bool dragging_ = false;
  QPoint grabOffset_;
};
