#include "support/leftover_check.h"
#include "utils/common/file_helpers.h"

#include <QApplication>
#include <QByteArray>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test executable runs on an offscreen QApplication, with standard
// paths in test mode so that nothing touches the real home folder.
//
// A program runs whole in one process, test after test: a test that leaves
// work for the next one fails (support/leftover_check.h).
//
// CTest runs many test processes at once, and test-mode paths live under the
// home folder: each process gets a home folder of its own so that the log
// file, the preferences and the database of one test never receive another
// test's lines or rows. The font cache stays where it was, so that it is not
// rebuilt for every process.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  const QByteArray realHome = qgetenv("HOME");
  if (qgetenv("XDG_CACHE_HOME").isEmpty() && !realHome.isEmpty()) qputenv("XDG_CACHE_HOME", realHome + "/.cache");
  QTemporaryDir home;
  if (home.isValid()) qputenv("HOME", home.path().toLocal8Bit());
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // After the printer, so that its failures are reported under the test.
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
  const int code = RUN_ALL_TESTS();
  // Preference and log writes still on the file worker finish while the
  // home folder is there, as the shell's exit waits for them.
  FileHelpers::waitForPending();
  return code;
}
