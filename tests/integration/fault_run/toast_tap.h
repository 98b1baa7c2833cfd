#pragma once

#include "utils/seams/toast.h"

#include <QStringList>

// Records every toast on its way to the window's own, which still shows it:
// installed over it while it lives.
class ToastTap final : public IToast {
 public:
  ToastTap() : shows_(Seams::setToast(this)) {}
  ~ToastTap() override { Seams::setToast(shows_); }
  ToastTap(const ToastTap&) = delete;
  ToastTap& operator=(const ToastTap&) = delete;

  void toast(const QString& text) override {
    texts << text;
    if (shows_) shows_->toast(text);
  }

  QStringList texts;

 private:
  IToast* shows_;
};
