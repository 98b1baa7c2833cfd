/*
 * Checks the hand-over to the updater: goToUpdate checks the address, writes it to a file, starts
 * the updater and schedules the client's exit. The first group uses a fake launcher and covers
 * order, timing, repeated presses and refusals. The second runs a real stub program and reads the
 * marker file it leaves, to prove what a started process receives. In both, the exit and the clock
 * come from the environment fake, so ending the client is merely recorded.
 */
#include "pages/update/update_front_logic.h"
#include "pages/update/update_test_support.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_process_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kUrl = QStringLiteral("https://dl.example.com/client/2.3.0.zip");

class UpdateHandOffTest : public ::testing::Test {
 protected:
  UpdateHandOffEnvironment env;
  FakeProcessLauncher launcher;
  // Declared last, so it is created after the fakes it works with and destroyed before them.
  UpdateFrontLogic logic;
};

TEST_F(UpdateHandOffTest, WritesTheAddressStartsTheUpdaterAndEndsTwoSecondsLater) {
  // The old address has 52 characters and the new one 39, so a write that did not cut the file
  // would leave a visible tail.
  ASSERT_TRUE(FileUtil::writeUpdateUrlToFile("https://old.example.com/older-and-longer-address.zip"));
  EXPECT_TRUE(logic.goToUpdate(kUrl));
  EXPECT_EQ(env.updateUrlContent(), kUrl.toUtf8());

  ASSERT_EQ(launcher.starts.size(), 1);
  const QString clientFolder = QCoreApplication::applicationDirPath();
  EXPECT_EQ(launcher.starts[0].program, QDir(clientFolder).filePath("update/seldra_update.exe"));
  EXPECT_TRUE(launcher.starts[0].arguments.isEmpty());

  // Stops one millisecond before the delay and then adds it, which pins the exit to the exact
  // moment.
  env.clock.advance(UpdateFrontLogic::kExitDelayMs - 1);
  EXPECT_TRUE(env.exits.isEmpty());
  env.clock.advance(1);
  EXPECT_EQ(env.exits, QList<int>{0});
  EXPECT_TRUE(env.toast.texts.isEmpty());
}

TEST_F(UpdateHandOffTest, ASecondPressDoesNothing) {
  EXPECT_TRUE(logic.goToUpdate(kUrl));
  EXPECT_FALSE(logic.goToUpdate("https://other.example.com/c.zip"));
  EXPECT_EQ(launcher.starts.size(), 1);
  // The refused second call must not overwrite the address the updater is about to read.
  EXPECT_EQ(env.updateUrlContent(), kUrl.toUtf8());
  // Waits ten times the delay, so a second exit would show up if one had been scheduled.
  env.clock.advance(10 * UpdateFrontLogic::kExitDelayMs);
  EXPECT_EQ(env.exits, QList<int>{0});
}

TEST_F(UpdateHandOffTest, TheEndStillComesWhenThePromptGoesAway) {
  // Created on the heap so that it can be deleted while the exit is pending. The exit must not
  // depend on this object, because the prompt may be gone by then.
  auto* shortLived = new UpdateFrontLogic;
  EXPECT_TRUE(shortLived->goToUpdate(kUrl));
  delete shortLived;
  env.clock.advance(UpdateFrontLogic::kExitDelayMs);
  EXPECT_EQ(env.exits, QList<int>{0});
}

TEST_F(UpdateHandOffTest, AFailedStartIsReportedAndTheClientKeepsRunning) {
  launcher.result = false;
  EXPECT_FALSE(logic.goToUpdate(kUrl));
  EXPECT_EQ(env.toast.texts, QStringList{"更新程序启动失败"});
  // A failed start must leave this flag unset; otherwise the next press would be refused as a
  // repeat.
  EXPECT_FALSE(logic.handOffStarted());
  env.clock.advance(10 * UpdateFrontLogic::kExitDelayMs);
  EXPECT_TRUE(env.exits.isEmpty());
  // The user may try again.
  launcher.result = true;
  EXPECT_TRUE(logic.goToUpdate(kUrl));
  // The fake records failed attempts too, so this counts the failed start and the retry.
  EXPECT_EQ(launcher.starts.size(), 2);
}

TEST_F(UpdateHandOffTest, AnUnsafeAddressWritesAndStartsNothing) {
  // A local file URL, a relative path and an https address with a line break inside: each is
  // refused before the file is written, and each gives one message.
  for (const QString& url : {QString("file:///C:/Windows/system32/cmd.exe"), QString("update/run.bat"),
                             QString("https://a.example/c.zip\r\ncalc")}) {
    EXPECT_FALSE(logic.goToUpdate(url));
  }
  EXPECT_FALSE(env.updateUrlContent().has_value());
  EXPECT_TRUE(launcher.starts.isEmpty());
  EXPECT_EQ(env.toast.texts.size(), 3);
  env.clock.advance(10 * UpdateFrontLogic::kExitDelayMs);
  EXPECT_TRUE(env.exits.isEmpty());
}

// The real launcher against the stub updater that the build puts in
// "update/" beside the test program. The stub records what it received in
// the file named by QD_UPDATER_MARKER and reads "updateUrl" from its own
// documents folder, which HOME points at the test's.
class UpdaterProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/update/seldra_update.exe"));
    // The old values are saved before the first one is overwritten, since TearDown restores from
    // this list.
    savedEnv = {{"HOME", qgetenv("HOME")},
                {"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME")},
                {"QD_UPDATER_MARKER", qgetenv("QD_UPDATER_MARKER")}};
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    qputenv("QD_UPDATER_MARKER", marker().toUtf8());
    FileUtil::setDocumentsFolder(home.filePath("Documents"));
    savedCurrent = QDir::currentPath();
    // Moves the test to an unrelated folder. A child that merely inherited the current folder
    // would then report this one and not the client's.
    QDir::setCurrent(elsewhere.path());
  }
  void TearDown() override {
    // Leaves the temporary folder before it is removed, which happens when the fixture's members
    // are destroyed.
    QDir::setCurrent(savedCurrent);
    for (const auto& [name, value] : savedEnv) {
      // qgetenv returns an empty value for a variable that is not set, so such a variable is
      // removed again and not set to an empty text.
      if (value.isEmpty())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
  }
  QString marker() const { return home.filePath("marker.json"); }

  UpdateHandOffEnvironment env;
  QTemporaryDir home;
  QTemporaryDir elsewhere;
  QString savedCurrent;
  QList<std::pair<const char*, QByteArray>> savedEnv;
};

TEST_F(UpdaterProgramTest, TheUpdaterStartsFromTheClientFolderWithoutArguments) {
  FileUtil::setDocumentsFolder(home.filePath("Documents"));
  UpdateFrontLogic logic;
  ASSERT_TRUE(logic.goToUpdate(kUrl));
  // This is a separate process running in real time, so the test waits up to 15 seconds for its
  // marker; moving the fake clock would not help.
  ASSERT_TRUE(waitUntil([this] { return QFile::exists(marker()); }, 15000));
  QFile file(marker());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject received = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(received.value("arguments").toArray(), QJsonArray());
  EXPECT_EQ(received.value("updateUrl").toString(), kUrl);
  // Both paths are resolved first, so a symbolic link in either one does not make equal folders
  // look different.
  EXPECT_EQ(QDir(received.value("workingDirectory").toString()).canonicalPath(),
            QDir(QCoreApplication::applicationDirPath()).canonicalPath());
  env.clock.advance(UpdateFrontLogic::kExitDelayMs);
  EXPECT_EQ(env.exits, QList<int>{0});
}

TEST_F(UpdaterProgramTest, AMissingOrNotExecutableUpdaterIsReportedWithoutEnding) {
  QTemporaryDir install;
  // Points the client folder at an empty directory, so the first attempt finds no updater at all.
  UpdateFrontLogic::setClientFolder(install.path());
  UpdateFrontLogic missing;
  EXPECT_FALSE(missing.goToUpdate(kUrl));

  ASSERT_TRUE(QDir(install.path()).mkdir("update"));
  const QString copy = install.filePath("update/seldra_update.exe");
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/update/seldra_update.exe", copy));
  // Takes away the right to execute while the file stays readable, so this attempt fails at the
  // start and not because the file is absent.
  ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
  UpdateFrontLogic notExecutable;
  EXPECT_FALSE(notExecutable.goToUpdate(kUrl));

  EXPECT_EQ(env.toast.texts, (QStringList{"更新程序启动失败", "更新程序启动失败"}));
  env.clock.advance(10 * UpdateFrontLogic::kExitDelayMs);
  EXPECT_TRUE(env.exits.isEmpty());
  // The copy is the stub itself and would have written the marker if it had run.
  EXPECT_FALSE(QFile::exists(marker()));
}

}  // namespace
