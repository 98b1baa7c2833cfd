#include "support/fakes/fake_toast.h"

#include "support/fakes/seam_journal.h"

void FakeToast::toast(const QString& text) {
  texts.append(text);
  SeamJournal::append("toast:" + text);
}
