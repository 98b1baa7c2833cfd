#pragma once

// Seams: the small interfaces through which services and controllers reach
// the toast, the loading overlay, the navigator, the system browser, the
// clock (and the window frame) without depending on widgets.
//
// One style for every seam:
//   - `<name>.h` declares the interface `I<Name>` and, in namespace `Seams`,
//     the accessor `Seams::<name>()` and the installer `Seams::set<Name>(p)`;
//     `<name>.cpp` holds the process-wide slot (SeamSlot) and the default.
//   - Until the shell installs a real instance, the accessor answers a
//     console-only default (the clock's default is the real QtClock).
//   - An installed instance is not owned and must outlive its installation;
//     `set<Name>(nullptr)` restores the default. The installer answers the
//     previous instance so that it can be put back.
//   - Install and use seams on the GUI thread.
//   - Tests use the recording fakes of tests/support/fakes/ (`Fake<Name>`):
//     constructing one installs it, destroying it restores the previous
//     instance (base `InstalledFake<I, &Seams::set<Name>>`); each records its
//     calls in order and also appends them to the shared `SeamJournal`, so
//     tests can check the order across seams.
//
//   Seams::toast().toast("已复制");
//   Seams::loadingOverlay().show();
//   Seams::navigator().replaceWith("/login");
//   Seams::urlLauncher().open(address);
//   Seams::processLauncher().startDetached(program, {}, folder);
//   Seams::clock().singleShot(this, 250, [this] { ... });

#include "utils/seams/clock.h"
#include "utils/seams/loading_overlay.h"
#include "utils/seams/navigator.h"
#include "utils/seams/process_launcher.h"
#include "utils/seams/toast.h"
#include "utils/seams/url_launcher.h"
#include "utils/seams/window_frame.h"
