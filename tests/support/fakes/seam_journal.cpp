#include "support/fakes/seam_journal.h"

QStringList& SeamJournal::entries() {
  static QStringList list;
  return list;
}
