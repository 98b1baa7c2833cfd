// The REST road at the end of the application object, in a process of its
// own: the shared test main keeps one application alive for the whole run.
#include "customers/customer_config_manager.h"
#include "utils/http/http_console.h"
#include "utils/http/http_manager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Whether a thread of the process carries the network manager's thread name
// (cut to the 15 characters the system keeps).
bool networkThreadRuns() {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks.filePath(task + QStringLiteral("/comm")));
    if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccess")) return true;
  }
  return false;
}

// Whether that thread has left the process within a few seconds: its
// thread is detached, so the system may list it a moment after it finished
// and the network manager stopped waiting for it. One left running stays.
bool networkThreadEnds() {
  const QDeadlineTimer bound(5000);
  while (networkThreadRuns()) {
    if (bound.hasExpired()) return false;
    QThread::yieldCurrentThread();
  }
  return true;
}

// A call still in flight when the program ends: the connection thread stops
// while the application object exists, not during the process's exit, when
// the static data it may touch is being destroyed.
TEST(HttpManagerAtExit, ItsConnectionThreadStopsWithTheApplication) {
  if (!QDir(QStringLiteral("/proc/self/task")).exists()) GTEST_SKIP() << "threads are read from /proc";
  {
    int argc = 1;
    char name[] = "tests_app_exit";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    CustomerConfigManager::init();
    HttpConsole::setEnabled(false);
    QTcpServer server;  // takes the connection and never answers
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    HttpGetOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    HttpManager::getInstance()->get(nullptr, QStringLiteral("pending"), options, [](const QJsonValue&) {});
    const QDeadlineTimer bound(30000);
    while (!server.hasPendingConnections() && !bound.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(server.hasPendingConnections());
    ASSERT_TRUE(networkThreadRuns());
  }
  EXPECT_TRUE(networkThreadEnds());
}

}  // namespace
