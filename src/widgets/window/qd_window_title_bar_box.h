#pragma once

#include <QWidget>

// Holds a title bar's content at the height of the window title bars.
class QDWindowTitleBarBox final : public QWidget {
 public:
  static constexpr int kHeight = 38;

  explicit QDWindowTitleBarBox(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }

 private:
  QWidget* child_;
};
