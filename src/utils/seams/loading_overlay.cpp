#include "utils/seams/loading_overlay.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

class ConsoleLoadingOverlay final : public ILoadingOverlay {
 public:
  void show() override { qInfo() << "[loading] show"; }
  void dismiss() override { qInfo() << "[loading] dismiss"; }
};

SeamSlot<ILoadingOverlay>& slot() {
  static ConsoleLoadingOverlay fallback;
  static SeamSlot<ILoadingOverlay> instance(&fallback);
  return instance;
}

}  // namespace

ILoadingOverlay& Seams::loadingOverlay() { return slot().get(); }
ILoadingOverlay* Seams::setLoadingOverlay(ILoadingOverlay* instance) { return slot().set(instance); }
