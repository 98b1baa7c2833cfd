#pragma once

#include <QString>
#include <QTemporaryDir>

// A process's own folders, so that a test run leaves nothing in the system's
// temporary folder or the user's home: one folder made in the temporary
// folder the process was given (CTest gives build/tests/tmp), holding
//   tmp/      the temporary folder (TMPDIR): what tests write there, the
//             pictures they render among it, the local broker's outbox;
//   home/     the home folder (HOME), with the XDG data, configuration,
//             state and cache folders under it;
//   runtime/  the runtime folder (XDG_RUNTIME_DIR), which Qt otherwise
//             makes in the temporary folder and leaves.
// The environment is pointed at them on construction, before any Qt object
// reads it, and the folder is removed on destruction, unless
// QD_KEEP_TEST_PICTURES is set (not 0) and the owner keeps what was written
// there: then its place is printed.
class TestFolders {
 public:
  enum class OnRequest { Keep, Remove };
  explicit TestFolders(const QString& name, OnRequest keep = OnRequest::Keep);
  ~TestFolders();
  TestFolders(const TestFolders&) = delete;
  TestFolders& operator=(const TestFolders&) = delete;

  bool isValid() const { return root_.isValid(); }
  QString path() const { return root_.path(); }
  QString errorString() const { return root_.errorString(); }

  // Whether QD_KEEP_TEST_PICTURES asks to keep what a run wrote.
  static bool keepRequested();

 private:
  QTemporaryDir root_;
  bool keep_ = false;
};
