#pragma once

#include <QWidget>

#include <functional>

class BaseDialogTitleBar;

// The help panel of the details box, 360 × 410: which details to write in
// English, and how to separate them. Its texts stand as they are in both
// languages.
class MyOtherDetailPopPage final : public QWidget {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 410;

  MyOtherDetailPopPage(std::function<void()> onClose, QWidget* parent = nullptr);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BaseDialogTitleBar* titleBar_;
};
