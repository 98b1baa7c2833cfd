#pragma once

#include <QWidget>

class WindowButton;
class WindowDragArea;

// The login window's reduced title bar: a transparent bar that drags the
// window, and a close button. Closing the login window stores nothing (no
// window size or position).
class LoginWindowButtons final : public QWidget {
 public:
  explicit LoginWindowButtons(QWidget* parent = nullptr);

  WindowDragArea* dragArea() const { return dragArea_; }
  WindowButton* closeButton() const { return close_; }

 private:
  WindowDragArea* dragArea_;
  WindowButton* close_;
};
