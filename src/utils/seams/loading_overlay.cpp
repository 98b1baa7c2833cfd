/*
 * Holds the loading overlay slot, with a default that only logs each call, so callers need no null
 * check before a real overlay is installed.
 */
#include "utils/seams/loading_overlay.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

class ConsoleLoadingOverlay final : public ILoadingOverlay {
 public:
  void show() override { qInfo() << "[loading] show"; }
  void dismiss() override { qInfo() << "[loading] dismiss"; }
};

}  // namespace

ILoadingOverlay& Seams::loadingOverlay() { return seamSlot<ILoadingOverlay, ConsoleLoadingOverlay>().get(); }
ILoadingOverlay* Seams::setLoadingOverlay(ILoadingOverlay* instance) {
  return seamSlot<ILoadingOverlay, ConsoleLoadingOverlay>().set(instance);
}
