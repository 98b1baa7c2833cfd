#include "utils/common/application_end.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

std::vector<QPointer<QObject>>& leavingWithTheApplication() {
  static std::vector<QPointer<QObject>> objects;
  return objects;
}

void deleteLeavingObjects() {
  std::vector<QPointer<QObject>> objects = std::exchange(leavingWithTheApplication(), {});
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete it->data();
}

}  // namespace

void ApplicationEnd::deleteWithTheApplication(QObject* object) {
  if (!object) return;
  // A post routine runs once: the first object handed over after it ran (or
  // ever) registers it again, for the application object made next.
  if (leavingWithTheApplication().empty()) qAddPostRoutine(&deleteLeavingObjects);
  leavingWithTheApplication().emplace_back(object);
}
