/*
 * Holds the navigator slot, with a default that logs the requested route changes and performs
 * none.
 */
#include "utils/seams/navigator.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

class ConsoleNavigator final : public INavigator {
 public:
  int popOverlayRoutes(int max) override {
    qInfo() << "[navigator] pop overlay routes, at most" << max;
    // There are no routes here, so the count of closed ones is 0 whatever max is.
    return 0;
  }
  void replaceWith(const QString& route) override { qInfo().noquote() << "[navigator] replace with" << route; }
};

}  // namespace

INavigator& Seams::navigator() { return seamSlot<INavigator, ConsoleNavigator>().get(); }
INavigator* Seams::setNavigator(INavigator* instance) { return seamSlot<INavigator, ConsoleNavigator>().set(instance); }
