#include "support/test_folders.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// The folder is made in the temporary folder the process was given, which
// may not exist yet (build/tests/tmp of a tree whose tests never ran).
QString folderTemplate(const QString& name) {
  QDir().mkpath(QDir::tempPath());
  return QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX");
}

void pointAt(const char* variable, const QString& folder) {
  QDir().mkpath(folder);
  qputenv(variable, QFile::encodeName(folder));
}

}  // namespace

TestFolders::TestFolders(const QString& name, OnRequest keep)
    : root_(folderTemplate(name)), keep_(keep == OnRequest::Keep && keepRequested()) {
  if (!root_.isValid()) return;
  root_.setAutoRemove(!keep_);
  const QDir root(root_.path());
  pointAt("TMPDIR", root.filePath(QStringLiteral("tmp")));
  const QString home = root.filePath(QStringLiteral("home"));
  pointAt("HOME", home);
  pointAt("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
  pointAt("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
  pointAt("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
  pointAt("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
  const QString runtime = root.filePath(QStringLiteral("runtime"));
  pointAt("XDG_RUNTIME_DIR", runtime);
  // Qt refuses a runtime folder others may read.
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TestFolders::~TestFolders() {
  if (keep_ && root_.isValid())
    std::fprintf(stderr, "Pictures and files of this run kept in %s/tmp\n", qPrintable(root_.path()));
}

bool TestFolders::keepRequested() {
  const QByteArray keep = qgetenv("QD_KEEP_TEST_PICTURES");
  return !keep.isEmpty() && keep != "0";
}
