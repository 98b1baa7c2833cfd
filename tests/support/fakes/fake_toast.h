#pragma once

#include "utils/seams/toast.h"

#include <QStringList>

// Installed while it lives; records every toast text in order.
class FakeToast final : public IToast {
 public:
  FakeToast() : previous_(Seams::setToast(this)) {}
  ~FakeToast() override { Seams::setToast(previous_); }
  FakeToast(const FakeToast&) = delete;
  FakeToast& operator=(const FakeToast&) = delete;

  void toast(const QString& text) override;

  QStringList texts;

 private:
  IToast* previous_;
};
