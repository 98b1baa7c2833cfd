/*
 * Hands out the installed process launcher, or a QtProcessLauncher that really starts programs
 * while none is installed.
 */
#include "utils/seams/process_launcher.h"

#include "utils/seams/qt_process_launcher.h"
#include "utils/seams/seam_slot.h"

IProcessLauncher& Seams::processLauncher() { return seamSlot<IProcessLauncher, QtProcessLauncher>().get(); }
IProcessLauncher* Seams::setProcessLauncher(IProcessLauncher* instance) {
  return seamSlot<IProcessLauncher, QtProcessLauncher>().set(instance);
}
