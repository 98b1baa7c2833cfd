#include "utils/sharedprefs/shared_prefs.h"
#include "utils/common/file_worker.h"
#include "utils/common/ordered_json_map.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/sp_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh store file in its own temporary folder; the
// process-wide store goes back to its default file afterwards.
}  // namespace

class SharedPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("prefs/preferences.json");
    SharedPrefs::useFile(path_);
  }
  void TearDown() override { SharedPrefs::useFile({}); }

  QByteArray fileText() const {
    SharedPrefs::waitForWrites();
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QString path_;
};

TEST_F(SharedPrefsTest, TypesSurviveAReloadFromTheFile) {
  const qint64 bigId = (qint64(1) << 53) + 7;
  SharedPrefs::setString(PrefKeys::kToken, "tok-1");
  SharedPrefs::setInt(PrefKeys::kUserId, bigId);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  SharedPrefs::setInt(PrefKeys::kLanguage, 0);
  SharedPrefs::setString(PrefKeys::kLoginEmail, "");

  SharedPrefs::useFile(path_);  // drop the loaded copy, read the file again
  EXPECT_EQ(SharedPrefs::get(PrefKeys::kToken), SharedPrefs::Value(QString("tok-1")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::kUserId), SharedPrefs::Value(bigId));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::kEmailLogin), SharedPrefs::Value(true));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::kLanguage), SharedPrefs::Value(qint64(0)));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::kLoginEmail), SharedPrefs::Value(QString()));
  // The file keeps the types apart: string, integer number, bool.
  EXPECT_EQ(
      fileText(),
      QByteArray(R"({"token":"tok-1","userId":9007199254740999,"emailLogin":true,"language":0,"loginEmail":""})"));
}

TEST_F(SharedPrefsTest, FreshStoreAnswersTheReadersDefaults) {
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kTopicColor, 0), 0);
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kTopicColor, 2), 2);
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kLanguage, 0), 0);
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kHomeEnvironment, 0), 0);
  EXPECT_TRUE(SPUtil::instance().get(PrefKeys::kIsFirstRun, true));
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kLoginEmail, ""), "");
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::kToken).has_value());
  EXPECT_FALSE(QFile::exists(path_));  // reads never create the file

  SPUtil::instance().setInt(2);
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kTopicColor, 0), 2);
  EXPECT_EQ(fileText(), QByteArray(R"({"topicColor":2})"));  // no other key written
  EXPECT_EQ(QFile::permissions(path_) & QFileDevice::Permissions(0x7077),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // a new file is 0600 too
}

TEST_F(SharedPrefsTest, WrongTypeReadsAnswerTheDefaultAndKeepTheValue) {
  SharedPrefs::setString(PrefKeys::kUserId, "12");
  SharedPrefs::setInt(PrefKeys::kEmailLogin, 1);
  SharedPrefs::setBool(PrefKeys::kToken, true);
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kUserId, 0), 0);
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin, false));
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kToken, "none"), "none");
  EXPECT_EQ(SPUtil::instance().get(PrefKeys::kUserId, 5), 5);
  EXPECT_EQ(SharedPrefs::get(PrefKeys::kUserId), SharedPrefs::Value(QString("12")));
}

TEST_F(SharedPrefsTest, ValuesOfOtherTypesStoreNothing) {
  SharedPrefs::setString(PrefKeys::kLoginEmailX, "a*****f@x.com");
  const struct {
    const char* name;
    OrderedJsonValue value;
  } others[] = {{"null", OrderedJsonValue()},
                {"double", OrderedJsonValue(1.5)},
                {"map", OrderedJsonValue(OrderedJsonMap{{"a", 1}})},
                {"array", OrderedJsonValue(QList<OrderedJsonValue>{1})}};
  for (const auto& c : others) {
    EXPECT_FALSE(SharedPrefs::set(PrefKeys::kLoginEmailX, c.value)) << c.name;
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginEmailX), "a*****f@x.com") << c.name;
  }
  EXPECT_FALSE(SharedPrefs::set(PrefKeys::kLoginEmailX, std::optional<QString>()));
  EXPECT_FALSE(SharedPrefs::set(PrefKeys::kLoginEmailX, QJsonValue(QJsonValue::Null)));
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginEmailX), "a*****f@x.com");

  // Values read from a JSON reply keep their types.
  const auto reply = QJsonDocument::fromJson(R"({"uid":9007199254740993,"mail":"m","ok":false})").object();
  SharedPrefs::set(PrefKeys::kUserId, reply.value("uid"));
  SharedPrefs::set(PrefKeys::kLoginEmailX, reply.value("mail"));
  SharedPrefs::set(PrefKeys::kRememberAccount, reply.value("ok"));
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kUserId), 9007199254740993);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginEmailX), "m");
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kRememberAccount, true));
}

TEST_F(SharedPrefsTest, FileIsUserOnly) {
  // An older file readable by others is tightened on the next write.
  QDir().mkpath(QFileInfo(path_).absolutePath());
  {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"language":1,"bad":2.5})");
  }
  QFile::setPermissions(
      path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  SharedPrefs::useFile(path_);
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kLanguage), 1);
  EXPECT_FALSE(SharedPrefs::contains("bad"));  // floating-point values are not preferences
  SharedPrefs::setBool(PrefKeys::kIsRunning, true);
  ASSERT_TRUE(SharedPrefs::waitForWrites());
  const auto ownerGroupOther = QFile::permissions(path_) & QFileDevice::Permissions(0x7077);
  EXPECT_EQ(ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // mode 0600
}

TEST_F(SharedPrefsTest, CorruptFileStartsEmptyAndIsReplacedOnWrite) {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
  }
  SharedPrefs::useFile(path_);
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kLanguage, 7), 7);
  SharedPrefs::setInt(PrefKeys::kLanguage, 1);
  EXPECT_EQ(fileText(), QByteArray(R"({"language":1})"));
}

TEST_F(SharedPrefsTest, AFailedWriteKeepsTheValueAndIsRetried) {
  const QString blocker = dir_.filePath("blocker");
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // a file where the folder should be
  }
  const QString path = blocker + "/preferences.json";
  SharedPrefs::useFile(path);
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kEmailLogin));  // a read after a write sees it
  ASSERT_TRUE(SharedPrefs::waitForWrites());

  ASSERT_TRUE(QFile::remove(blocker));
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);  // same value, written now
  SharedPrefs::useFile(path);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
}

// A write returns before the disk has the file (an atomic rewrite waits for
// the disk to confirm, too long for the interface thread); changes made
// while the file worker is busy all reach the file, in their order.
TEST_F(SharedPrefsTest, WritesReachTheFileOffTheCallersThreadInOrder) {
  QSemaphore release;
  FileWorker::post([&release] { release.acquire(); });
  SharedPrefs::setString(PrefKeys::kToken, "tok-1");
  SharedPrefs::setInt(PrefKeys::kLanguage, 1);
  SharedPrefs::setString(PrefKeys::kToken, "tok-2");
  SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
  EXPECT_FALSE(QFile::exists(path_)) << "the caller waited for the file";
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kToken), "tok-2");
  release.release();
  EXPECT_EQ(fileText(), QByteArray(R"({"token":"tok-2","language":1,"emailLogin":true})"));
}
