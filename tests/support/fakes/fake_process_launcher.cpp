#include "support/fakes/fake_process_launcher.h"

#include "support/fakes/seam_journal.h"

bool FakeProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                        const QString& workingDirectory) {
  starts.append({program, arguments, workingDirectory});
  SeamJournal::append("process:" + program);
  return result;
}
