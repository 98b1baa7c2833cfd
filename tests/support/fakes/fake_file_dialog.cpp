#include "support/fakes/fake_file_dialog.h"

#include "support/fakes/seam_journal.h"

std::optional<QString> FakeFileDialog::open(const QString& title, const QString& filter) {
  asked.append(QStringLiteral("open:") + title + u'|' + filter);
  SeamJournal::append("file:open:" + title);
  return answer;
}

std::optional<QString> FakeFileDialog::save(const QString& title, const QString& suggestedName) {
  asked.append(QStringLiteral("save:") + title + u'|' + suggestedName);
  SeamJournal::append("file:save:" + title);
  return answer;
}
