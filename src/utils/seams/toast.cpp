#include "utils/seams/toast.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

class ConsoleToast final : public IToast {
 public:
  void toast(const QString& text) override { qInfo().noquote() << "[toast]" << text; }
};

SeamSlot<IToast>& slot() {
  static ConsoleToast fallback;
  static SeamSlot<IToast> instance(&fallback);
  return instance;
}

}  // namespace

IToast& Seams::toast() { return slot().get(); }
IToast* Seams::setToast(IToast* instance) { return slot().set(instance); }
