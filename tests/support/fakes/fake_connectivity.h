#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/connectivity.h"

#include <QMap>

// Installed while it lives. `current` is what checkConnectivity answers
// (nothing: the platform error); `change` sets it and calls every listener.
class FakeConnectivity final : public InstalledFake<IConnectivity, &Seams::setConnectivity> {
 public:
  std::optional<QStringList> checkConnectivity() override;
  int subscribe(Listener listener) override;
  void unsubscribe(int id) override;

  void change(const QStringList& types);
  int listenerCount() const { return int(listeners_.size()); }

  std::optional<QStringList> current = QStringList{QStringLiteral("wifi")};
  int checks = 0;

 private:
  QMap<int, Listener> listeners_;
  int nextId_ = 1;
};
