/*
 * Checks the files FileUtil keeps in the documents folder, a cache and an update address, and the
 * asset it reads from under the asset root. Reads return an optional that is empty on failure, and
 * writes return whether they succeeded. The asynchronous forms report through a callback, so tests
 * wait for it before they compare.
 */
#include "utils/common/file_util.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "utils/common/private_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The Documents folder does not exist yet, so the first write has to create it.
    FileUtil::setDocumentsFolder(dir_.filePath("Documents"));
  }
  void TearDown() override {
    // Both settings outlive the fixture and would otherwise point later tests at a deleted folder.
    FileUtil::setDocumentsFolder({});
    FileUtil::setAssetRoot({});
  }

  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir dir_;
};

TEST_F(FileUtilTest, CacheWithoutFileAnswersNothingAndCreatesNone) {
  EXPECT_EQ(FileUtil::cacheFilePath(), dir_.filePath("Documents/cache"));
  EXPECT_FALSE(FileUtil::getResultFromCache());
  EXPECT_FALSE(QFile::exists(FileUtil::cacheFilePath()));

  QObject context;
  bool answered = false;
  // Starts with a value, so an empty result can only have come from the callback.
  std::optional<QString> result = QString("unset");
  FileUtil::getResultFromCacheAsync(&context, [&](std::optional<QString> r) {
    answered = true;
    result = r;
  });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  EXPECT_FALSE(result);
  EXPECT_FALSE(QFile::exists(FileUtil::cacheFilePath()));
}

TEST_F(FileUtilTest, CacheRoundTripAndUndecodableContent) {
  ConsoleCapture console;
  const QString text = QString::fromUtf8(R"({"data":[{"name":"腾讯控股"}]})");
  ASSERT_TRUE(FileUtil::writeToFile(text));
  EXPECT_TRUE(console.contains("写入成功"));
  EXPECT_EQ(FileUtil::getResultFromCache(), text);
  EXPECT_EQ(FileUtil::cacheBytes(FileUtil::cacheFilePath()), text.toUtf8());
  ASSERT_TRUE(FileUtil::writeToFile("short"));
  EXPECT_EQ(read(FileUtil::cacheFilePath()), QByteArray("short"));  // whole content replaced

  // The bytes FF and FE never occur in UTF-8. Both readers refuse the whole file and do not put
  // replacement characters in it.
  put(FileUtil::cacheFilePath(), QByteArray("{\"a\":\"\xff\xfe\"}"));
  EXPECT_FALSE(FileUtil::getResultFromCache());
  EXPECT_FALSE(FileUtil::cacheBytes(FileUtil::cacheFilePath()));
}

TEST_F(FileUtilTest, WrittenFilesAreTheUsersAlone) {
  ASSERT_TRUE(FileUtil::writeToFile("cached"));
  EXPECT_EQ(QFile::permissions(FileUtil::cacheFilePath()) & 0xF0FF, PrivateFiles::kFile);
}

TEST_F(FileUtilTest, UpdateUrlHoldsOnlyTheLastAddress) {
  ASSERT_TRUE(FileUtil::writeUpdateUrlToFile("https://example.test/u1-long-address"));
  // The second address is shorter, so leftovers of the first would show after "u2".
  ASSERT_TRUE(FileUtil::writeUpdateUrlToFile("u2"));
  EXPECT_EQ(read(dir_.filePath("Documents/updateUrl")), QByteArray("u2"));
}

TEST_F(FileUtilTest, FailedWritesPrintNoSuccessLine) {
  // No folder can be created beneath a plain file, so the writes fail whatever rights the user
  // has.
  put(dir_.filePath("blocker"), "a file where a folder should be");
  FileUtil::setDocumentsFolder(dir_.filePath("blocker/Documents"));
  ConsoleCapture console;
  EXPECT_FALSE(FileUtil::writeUpdateUrlToFile("u1"));
  EXPECT_FALSE(FileUtil::writeToFile("x"));
  QObject context;
  std::optional<bool> asyncResult;
  FileUtil::writeToFileAsync("y", &context, [&](bool ok) { asyncResult = ok; });
  ASSERT_TRUE(waitUntil([&] { return asyncResult.has_value(); }));
  EXPECT_FALSE(*asyncResult);
  // Looked at after the asynchronous write has answered, so that its output is covered too.
  EXPECT_FALSE(console.contains("写入成功"));
}

TEST_F(FileUtilTest, LoadAssetReadsTheShippedCopy) {
  put(dir_.filePath("app/assets/cache"), R"({"data":[]})");
  FileUtil::setAssetRoot(dir_.filePath("app"));
  // Without an argument both loaders read assets/cache under the asset root.
  EXPECT_EQ(FileUtil::loadAsset(), QString(R"({"data":[]})"));
  EXPECT_FALSE(FileUtil::loadAsset("assets/none"));
  EXPECT_EQ(FileUtil::loadAssetBytes(), QByteArray(R"({"data":[]})"));
  EXPECT_FALSE(FileUtil::loadAssetBytes("assets/none"));
}
