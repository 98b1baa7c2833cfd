#include "support/leftover_check.h"
#include "support/test_folders.h"
#include "utils/common/file_helpers.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

// Every test executable runs on an offscreen QApplication, with standard
// paths in test mode.
//
// A program runs whole in one process, test after test: a test that leaves
// work for the next one fails (support/leftover_check.h).
//
// CTest runs many test processes at once: each process gets folders of its
// own (support/test_folders.h) for its temporary files, its home and its
// data, so that the log file, the preferences and the database of one test
// never receive another process's lines or rows, and nothing a test writes
// (pictures, exports, the broker's mail) reaches the shared temporary folder
// or the user's own folders. They are removed when the program ends, unless
// QD_KEEP_TEST_PICTURES asks to keep them.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  const TestFolders folders(argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("tests"));
  if (!folders.isValid()) {
    std::fprintf(stderr, "no folder of its own for the run: %s\n", qPrintable(folders.errorString()));
    return 1;
  }
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // After the printer, so that its failures are reported under the test.
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
  const int code = RUN_ALL_TESTS();
  // Preference and log writes still on the file worker finish while the
  // folders are there, as the shell's exit waits for them.
  FileHelpers::waitForPending();
  return code;
}
