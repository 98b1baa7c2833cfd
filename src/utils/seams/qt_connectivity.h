#pragma once

#include "utils/seams/connectivity.h"

#include <QMap>
#include <QObject>

class QNetworkInformation;

// Connectivity over Qt's default network-information backend, loaded on
// first use. Only a disconnected reachability reads as ["none"]: an unknown
// one counts as connected, so a machine whose backend cannot tell does not
// wait for ever. Without a backend `checkConnectivity` answers nothing.
class QtConnectivity final : public QObject, public IConnectivity {
  Q_OBJECT
 public:
  QtConnectivity() = default;

  std::optional<QStringList> checkConnectivity() override;
  int subscribe(Listener listener) override;
  void unsubscribe(int id) override;

 private:
  QNetworkInformation* backend();
  QStringList currentTypes(QNetworkInformation* info) const;
  void notify();

  bool tried_ = false;
  QMap<int, Listener> listeners_;
  int nextId_ = 1;
};
