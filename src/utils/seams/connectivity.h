#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The machine's network connectivity as a list of connection types:
// ["none"] when disconnected, otherwise the kinds in use ("wifi",
// "ethernet", "mobile", "bluetooth", "vpn", "other").
class IConnectivity {
 public:
  using Listener = std::function<void(const QStringList& types)>;

  virtual ~IConnectivity() = default;
  // The current types, or nothing when the platform cannot tell (no backend).
  virtual std::optional<QStringList> checkConnectivity() = 0;
  // Calls `listener` on the GUI thread with each change, until
  // `unsubscribe(id)`. Answers the subscription's id (> 0).
  virtual int subscribe(Listener listener) = 0;
  virtual void unsubscribe(int id) = 0;
};

namespace Seams {
IConnectivity& connectivity();
IConnectivity* setConnectivity(IConnectivity* instance);
}  // namespace Seams
