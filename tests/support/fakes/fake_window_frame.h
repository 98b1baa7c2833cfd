#pragma once

#include "utils/seams/window_frame.h"

#include <QSize>
#include <QStringList>

// Installed while it lives. Records "minimumSize:<w>x<h>", "size:<w>x<h>",
// "center", "title:<text>", "show" and "showNormal" in order and keeps the last values.
class FakeWindowFrame final : public IWindowFrame {
 public:
  FakeWindowFrame() : previous_(Seams::setWindowFrame(this)) {}
  ~FakeWindowFrame() override { Seams::setWindowFrame(previous_); }
  FakeWindowFrame(const FakeWindowFrame&) = delete;
  FakeWindowFrame& operator=(const FakeWindowFrame&) = delete;

  void setMinimumSize(const QSize& size) override;
  void setSize(const QSize& size) override;
  void center() override;
  void setTitle(const QString& title) override;
  void show() override;
  bool isMaximized() const override { return maximized; }
  void showNormal() override;

  QStringList calls;
  QSize minimumSize;
  QSize size;
  QString title;
  int centerCount = 0;
  bool shown = false;
  bool maximized = false;  // set by tests; showNormal clears it

 private:
  void record(const QString& call);

  IWindowFrame* previous_;
};
