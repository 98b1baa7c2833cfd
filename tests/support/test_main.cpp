#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Every test executable runs on an offscreen QApplication, with standard
// paths in test mode so that nothing touches the real home folder.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
