#include "utils/seams/url_launcher.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

// Addresses may carry a session token in their query, so the default prints
// only that it could not open one.
class ConsoleUrlLauncher final : public IUrlLauncher {
 public:
  bool open(const QString&) override {
    qInfo() << "[url] no launcher installed; address not opened";
    return false;
  }
};

}  // namespace

IUrlLauncher& Seams::urlLauncher() { return seamSlot<IUrlLauncher, ConsoleUrlLauncher>().get(); }
IUrlLauncher* Seams::setUrlLauncher(IUrlLauncher* instance) {
  return seamSlot<IUrlLauncher, ConsoleUrlLauncher>().set(instance);
}
