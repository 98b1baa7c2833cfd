#include "router/controller_registry.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace {

struct Entry {
  std::type_index type;
  std::unique_ptr<QDLogic> controller;
  int owner;
};

std::vector<Entry>& entries() {
  static std::vector<Entry> all;
  return all;
}

// Closed controllers whose deferred delete has not run yet.
int& closedNotDeleted() {
  static int closed = 0;
  return closed;
}

int& currentOwner() {
  static int owner = 0;
  return owner;
}

// Close steps are the controllers' own code: a failure there must not stop
// the others from closing.
void closeQuietly(QDLogic* controller) {
  try {
    controller->onClose();
  } catch (const std::exception& e) {
    qWarning().noquote() << "controller close failed:" << e.what();
  } catch (...) {
    qWarning() << "controller close failed";
  }
}

}  // namespace

// Takes the entries out first: a close step may look up or put controllers.
void ControllerRegistry::closeWhere(const std::function<bool(std::type_index, int)>& pick) {
  std::vector<Entry> leaving;
  auto& all = entries();
  for (auto it = all.begin(); it != all.end();) {
    if (pick(it->type, it->owner)) {
      leaving.push_back(std::move(*it));
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  for (Entry& entry : leaving) {
    entry.controller->closed_ = true;
    closeQuietly(entry.controller.get());
    // Later: the close may have been started from the controller's own code.
    QDLogic* controller = entry.controller.release();
    ++closedNotDeleted();
    QObject::connect(controller, &QObject::destroyed, [] { --closedNotDeleted(); });
    controller->deleteLater();
  }
}

// Controllers still registered when the application object goes (the
// permanent ones, or any when a program ends without closing its routes) are
// closed and deleted while it still exists, never by the static destructors
// after it: a controller's objects may need it to go away cleanly. Deleted at
// once: no event loop runs any more.
void ControllerRegistry::closeAllWhenTheApplicationGoes() {
  static QCoreApplication* registeredFor = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app == registeredFor) return;
  registeredFor = app;
  qAddPostRoutine([] {
    std::vector<Entry> leaving = std::exchange(entries(), {});
    for (Entry& entry : leaving) {
      entry.controller->closed_ = true;
      closeQuietly(entry.controller.get());
    }
    leaving.clear();
  });
}

void ControllerRegistry::putAs(std::type_index type, QDLogic* controller) {
  if (!controller) return;
  closeAllWhenTheApplicationGoes();
  closeWhere([type](std::type_index t, int) { return t == type; });
  entries().push_back(Entry{type, std::unique_ptr<QDLogic>(controller), currentOwner()});
  try {
    controller->onInit();
  } catch (const std::exception& e) {
    qWarning().noquote() << "controller start failed:" << e.what();
  } catch (...) {
    qWarning() << "controller start failed";
  }
}

QDLogic* ControllerRegistry::findAs(std::type_index type) {
  for (const Entry& entry : entries())
    if (entry.type == type) return entry.controller.get();
  return nullptr;
}

void ControllerRegistry::closeOwnedBy(int routeId) {
  if (routeId == 0) return;
  closeWhere([routeId](std::type_index, int owner) { return owner == routeId; });
}

void ControllerRegistry::clear() {
  closeWhere([](std::type_index, int) { return true; });
}

int ControllerRegistry::count() { return int(entries().size()); }

int ControllerRegistry::liveCount() { return count() + closedNotDeleted(); }

QStringList ControllerRegistry::classNames() {
  QStringList names;
  for (const Entry& entry : entries()) names << QString::fromLatin1(entry.controller->metaObject()->className());
  return names;
}

int ControllerRegistry::owner() { return currentOwner(); }

int ControllerRegistry::dialogOwner() {
  // Every dialog that owns controllers takes its id here, far below the route stack's ids.
  static int next = -1000000;
  return --next;
}

ControllerRegistry::OwnerScope::OwnerScope(int routeId) : previous_(currentOwner()) { currentOwner() = routeId; }
ControllerRegistry::OwnerScope::~OwnerScope() { currentOwner() = previous_; }
