/*
 * Holds the toast slot, with a default that prints notices to the console; a held notice prints
 * the same way and gets number 0 from the base class.
 */
#include "utils/seams/toast.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

class ConsoleToast final : public IToast {
 public:
  void toast(const QString& text) override { qInfo().noquote() << "[toast]" << text; }
};

}  // namespace

IToast& Seams::toast() { return seamSlot<IToast, ConsoleToast>().get(); }
IToast* Seams::setToast(IToast* instance) { return seamSlot<IToast, ConsoleToast>().set(instance); }
