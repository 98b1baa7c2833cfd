/*
 * Checks which lines REST calls leave in the log file. The fixture starts each test from a deleted
 * log; the test then drives a post, a get, a failing post and a failing upload through
 * HttpManager, and reads the log back to compare it line for line. File work can still be pending
 * after a call, so it is waited for both before the first request and before reading.
 */
#include "rest_client_fixture.h"

#include "utils/common/file_helpers.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class LogLinesTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    // Without a deleted and settled log, lines from an earlier test would count in the exact
    // comparison.
    FileHelpers::deleteFile();
    ASSERT_TRUE(FileHelpers::waitForPending());
  }

  QStringList logLines() {
    EXPECT_TRUE(FileHelpers::waitForPending());
    QFile file(FileHelpers::logFilePath());
    // A file that cannot be opened reads as no lines, which fails the comparison instead of
    // passing it.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
};

TEST_F(LogLinesTest, PostsAndGetsLogTheirPathFailuresTheirDescriptionUploadsNothing) {
  const QString rate = QStringLiteral("FinanceAppAPI/trade/queryRate");
  serve(rate);
  serve(QStringLiteral("Customer/openaccount/v1/loadSelectList"), {}, "GET");
  ASSERT_TRUE(post(rate, OrderedJsonMap{{"password", "SECRET"}}));
  ASSERT_TRUE(complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->get(nullptr, QStringLiteral("Customer/openaccount/v1/loadSelectList"), {},
                                    std::move(done));
  }));
  core->setSwitch(rate, RestSwitch::httpStatus(500));
  ASSERT_TRUE(post(rate));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.jpg"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("x");
  out.close();
  core->setSwitch(QStringLiteral("FinanceAppAPI/upload/uploadFile"), RestSwitch::httpStatus(500));
  ASSERT_TRUE(complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->uploadImage(nullptr, QStringLiteral("FinanceAppAPI/upload/uploadFile"), file,
                                            std::nullopt, std::move(done));
  }));

  // Four lines for four calls: the failing post gives two, its path and its failure, and the
  // failing upload none.
  const QStringList expected{HttpManager::logPathLabel() + rate,
                             HttpManager::logPathLabel() + QStringLiteral("Customer/openaccount/v1/loadSelectList"),
                             HttpManager::logPathLabel() + rate,
                             HttpManager::logFailureLabel() + QStringLiteral("Bad response: HTTP status 500")};
  const QStringList lines = logLines();
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(lines.join(u'\n').contains(QLatin1String("SECRET")));
}

}  // namespace
