#include "support/fakes/fake_url_launcher.h"

#include "support/fakes/seam_journal.h"

bool FakeUrlLauncher::open(const QString& url) {
  opened.append(url);
  SeamJournal::append("url:" + url);
  return result;
}
