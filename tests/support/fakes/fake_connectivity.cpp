#include "support/fakes/fake_connectivity.h"

#include "support/fakes/seam_journal.h"

std::optional<QStringList> FakeConnectivity::checkConnectivity() {
  ++checks;
  SeamJournal::append(QStringLiteral("connectivity:check"));
  return current;
}

int FakeConnectivity::subscribe(Listener listener) {
  const int id = nextId_++;
  listeners_.insert(id, std::move(listener));
  return id;
}

void FakeConnectivity::unsubscribe(int id) { listeners_.remove(id); }

void FakeConnectivity::change(const QStringList& types) {
  current = types;
  SeamJournal::append(QStringLiteral("connectivity:change:") + types.join(u','));
  const QMap<int, Listener> listeners = listeners_;
  for (auto it = listeners.cbegin(); it != listeners.cend(); ++it)
    if (listeners_.contains(it.key()) && it.value()) it.value()(types);
}
