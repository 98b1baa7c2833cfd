#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/toast.h"

#include <QStringList>

// Installed while it lives; records every toast text in order.
class FakeToast final : public InstalledFake<IToast, &Seams::setToast> {
 public:
  void toast(const QString& text) override;

  QStringList texts;
};
