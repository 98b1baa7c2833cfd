#pragma once

#include "../../utils/http/rest_client_fixture.h"

#include "api_account/account_book.h"
#include "api_account/demo_account.h"
#include "config_server/config_server.h"
#include "services/api/common_api.h"
#include "utils/common/file_helpers.h"

#include <QFile>
#include <QTemporaryDir>

// The REST client against the broker with the log file in a folder of its
// own and the fixed configuration servers pointing at the broker.
class AccountApiTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    FileHelpers::setLogFolder(logDir.path());
    FileHelpers::deleteFile();
    ASSERT_TRUE(FileHelpers::waitForPending());
    CommonApi::setFixedConfigServers(baseUrl(ServerKind::ConfigQa), baseUrl(ServerKind::ConfigDevelopment));
    config = &ConfigServer::of(broker());
    book = &AccountBook::of(broker());
    context = std::make_unique<QObject>();
  }

  void TearDown() override {
    context.reset();
    CommonApi::setFixedConfigServers(std::nullopt, std::nullopt);
    FileHelpers::waitForPending();
    FileHelpers::setLogFolder(QString());
    RestClientFixture::TearDown();
  }

  QStringList logLines() {
    EXPECT_TRUE(FileHelpers::waitForPending());
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  // Replies already on their way have been handled.
  void settle() {
    core->setSwitch(QStringLiteral("test/settle"), RestSwitch::raw(R"({"code":"0"})"));
    ASSERT_TRUE(post(QStringLiteral("test/settle")));
    drainEvents();
  }

  QTemporaryDir logDir;
  ConfigServer* config = nullptr;
  AccountBook* book = nullptr;
  std::unique_ptr<QObject> context;
};
