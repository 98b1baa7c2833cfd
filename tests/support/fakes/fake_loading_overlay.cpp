#include "support/fakes/fake_loading_overlay.h"

#include "support/fakes/seam_journal.h"

void FakeLoadingOverlay::show() {
  calls.append("show");
  showing = true;
  SeamJournal::append("loading:show");
}

void FakeLoadingOverlay::dismiss() {
  calls.append("dismiss");
  showing = false;
  SeamJournal::append("loading:dismiss");
}
