/*
 * Reads and swaps the process-wide connectivity instance; a QtConnectivity answers while none is
 * installed.
 */
#include "utils/seams/connectivity.h"

#include "utils/seams/qt_connectivity.h"
#include "utils/seams/seam_slot.h"

IConnectivity& Seams::connectivity() { return seamSlot<IConnectivity, QtConnectivity>().get(); }
IConnectivity* Seams::setConnectivity(IConnectivity* instance) {
  return seamSlot<IConnectivity, QtConnectivity>().set(instance);
}
