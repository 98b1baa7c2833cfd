#include "support/fakes/fake_file_dialog.h"

#include "support/fakes/seam_journal.h"

#include <QEventLoop>
#include <QTimer>

std::optional<QString> FakeFileDialog::open(const QString& title, const QString& filter) {
  asked.append(QStringLiteral("open:") + title + u'|' + filter);
  SeamJournal::append("file:open:" + title);
  return run();
}

std::optional<QString> FakeFileDialog::save(const QString& title, const QString& suggestedName) {
  asked.append(QStringLiteral("save:") + title + u'|' + suggestedName);
  SeamJournal::append("file:save:" + title);
  return run();
}

std::optional<QString> FakeFileDialog::run() {
  if (!whileOpen) return answer;
  open_ = true;
  closedWhileOpen_ = false;
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [this, &loop] {
    whileOpen();
    loop.quit();
  });
  loop.exec();
  open_ = false;
  if (closedWhileOpen_ && !pressedAsClosed) return std::nullopt;
  return answer;
}

void FakeFileDialog::closeAll() {
  SeamJournal::append("file:closeAll");
  if (!open_ || closedWhileOpen_) return;
  closedWhileOpen_ = true;
  ++closed;
}
