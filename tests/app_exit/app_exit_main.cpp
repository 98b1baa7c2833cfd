// The app-exit tests make their own application object in each test, so they
// run without the shared test main; they still get folders of their own, as
// the log the REST road writes would otherwise go to the user's data folder.
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  const TestFolders folders(QStringLiteral("tests_app_exit"));
  if (!folders.isValid()) {
    std::fprintf(stderr, "no folder of its own for the run: %s\n", qPrintable(folders.errorString()));
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
