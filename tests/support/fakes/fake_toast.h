#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/toast.h"

#include <QMap>
#include <QStringList>

// Installed while it lives; records every toast text in order, a held one
// among them, and keeps the texts held and not yet released by number.
class FakeToast final : public InstalledFake<IToast, &Seams::setToast> {
 public:
  void toast(const QString& text) override;
  int hold(const QString& text) override;
  void release(int id, Release how) override;

  QStringList texts;
  QMap<int, QString> held;
  // The releases, in order, each "<text>|after" or "<text>|now".
  QStringList released;

 private:
  int lastHold_ = 0;
};
