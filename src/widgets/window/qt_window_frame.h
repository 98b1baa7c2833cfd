#pragma once

#include "utils/seams/window_frame.h"

#include <QPointer>
#include <QWidget>

// The window frame over a top-level QWidget. The widget is not owned; once it
// is gone every call does nothing.
class QtWindowFrame final : public IWindowFrame {
 public:
  explicit QtWindowFrame(QWidget* window) : window_(window) {}

  void setMinimumSize(const QSize& size) override;
  void setSize(const QSize& size) override;
  void center() override;
  void setTitle(const QString& title) override;
  void show() override;
  bool isMaximized() const override;
  void showNormal() override;

 private:
  void moveToCentre();

  QPointer<QWidget> window_;
  bool centred_ = false;
};
