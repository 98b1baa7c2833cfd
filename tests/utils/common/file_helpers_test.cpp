/*
 * Checks the log file kept by FileHelpers: the order of writes and deletes, the permissions, the
 * report of a finished write and the file's place. Writes and deletes are queued, so a test waits
 * for them before it looks at the file.
 */
#include "utils/common/file_helpers.h"

#include "customers/customer_config_manager.h"
#include "utils/common/private_files.h"

#include "support/event_loop_wait.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class FileHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    ASSERT_TRUE(dir_.isValid());
    FileHelpers::setLogFolder(dir_.path());
  }
  void TearDown() override {
    // Queued work must finish before the folder setting is cleared and dir_ deletes the folder it
    // writes to.
    FileHelpers::waitForPending();
    FileHelpers::setLogFolder({});
  }
  QTemporaryDir dir_;
};

namespace {

QStringList logLines() {
  QFile f(FileHelpers::logFilePath());
  if (!f.open(QIODevice::ReadOnly)) return {"<missing>"};
  QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  // A closing newline leaves an empty last part: "a\nb\n" splits into "a", "b" and "", and only
  // the last is dropped.
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

TEST_F(FileHelpersTest, AppendsInCallOrderAfterTheDelete) {
  EXPECT_EQ(FileHelpers::logFilePath(), dir_.path() + "/Seldra_Log.txt");
  FileHelpers::writeFile("from an earlier run");
  // The delete keeps its place among the writes: it removes the earlier line but none of the 20
  // that follow.
  FileHelpers::deleteFile();
  QStringList expected;
  for (int i = 0; i < 20; ++i) {
    FileHelpers::writeFile(QString("第%1行").arg(i));
    expected.append(QString("第%1行").arg(i));
  }
  ASSERT_TRUE(FileHelpers::waitForPending());
  EXPECT_EQ(logLines(), expected);

  FileHelpers::deleteFile();
  FileHelpers::writeFile("only line");
  ASSERT_TRUE(FileHelpers::waitForPending());
  EXPECT_EQ(logLines(), QStringList{"only line"});
}

TEST_F(FileHelpersTest, TheLogAndANewFolderForItAreTheUsersAlone) {
  const QString folder = dir_.filePath("fresh");
  FileHelpers::setLogFolder(folder);
  FileHelpers::writeFile("one line");
  ASSERT_TRUE(FileHelpers::waitForPending());
  // The mask drops 0x0F00, the bits Qt reports for the current user, and leaves owner, group and
  // others to compare.
  EXPECT_EQ(QFile::permissions(folder) & 0xF0FF, PrivateFiles::kFolder);
  EXPECT_EQ(QFile::permissions(FileHelpers::logFilePath()) & 0xF0FF, PrivateFiles::kFile);
}

TEST_F(FileHelpersTest, CompletionIsReportedOnTheContext) {
  FileHelpers::deleteFile();
  QObject context;
  std::optional<bool> written;
  FileHelpers::writeFile("配置获取", &context, [&](bool ok) { written = ok; });
  ASSERT_TRUE(waitUntil([&] { return written.has_value(); }));
  EXPECT_TRUE(*written);
  EXPECT_EQ(logLines(), QStringList{"配置获取"});
  FileHelpers::deleteFile();
  ASSERT_TRUE(FileHelpers::waitForPending());
  EXPECT_FALSE(QFile::exists(FileHelpers::logFilePath()));

  // An empty folder name brings back the default location.
  FileHelpers::setLogFolder({});
  EXPECT_EQ(FileHelpers::logFilePath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Seldra_Log.txt");
}
