#pragma once

#include "support/event_loop_wait.h"
#include "widgets/dialog/dialog.h"

// The most recently opened dialog of type D, once one shows; null when none
// opened within the wait.
template <class D>
D* openDialog() {
  D* found = nullptr;
  waitUntil([&] {
    for (Dialog* dialog : Dialog::openDialogs())
      if (auto* shown = dynamic_cast<D*>(dialog)) found = shown;
    return found != nullptr;
  });
  return found;
}
