#include "support/fakes/fake_toast.h"

#include "support/fakes/seam_journal.h"

void FakeToast::toast(const QString& text) {
  texts.append(text);
  SeamJournal::append("toast:" + text);
}

int FakeToast::hold(const QString& text) {
  texts.append(text);
  SeamJournal::append("toast:" + text);
  held.insert(++lastHold_, text);
  return lastHold_;
}

void FakeToast::release(int id, Release how) {
  if (!held.contains(id)) return;
  released << held.take(id) + (how == Release::kNow ? QStringLiteral("|now") : QStringLiteral("|after"));
}
