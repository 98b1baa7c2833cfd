/*
 * Checks saving a server's export to disk: the bytes arrive unchanged, and a download that fails,
 * grows too large or belongs to an ended session leaves the older file as it was. FileDownloadTest
 * stores a token and user id, and serves the export from a handler that returns body and notes
 * each query. Most cases go through FileDownload::save and then compare the completion's answer
 * with what onDisk() reads back; one calls HttpManager::download with its own sink to set a small
 * limit. The last case replaces the fixture's server with a scripted one that streams without end.
 */
#include "rest_client_fixture.h"
#include "scripted_http_server.h"

#include "utils/http/file_download.h"
#include "utils/http/http_download.h"
#include "utils/http/reply_message_bound.h"
#include "utils/http/session_end.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kExportPath = QStringLiteral("FinanceAppAPI/trade/exportCengjiao");
// The text starts with the UTF-8 byte order mark and uses CR LF line ends, so decoding or
// text-mode writing on the way would change the bytes. A hex escape takes in every hex digit that
// follows, so the text after the mark must not begin with a digit or one of the letters a to f.
const QByteArray kCsv = "\xEF\xBB\xBF名称,代码\r\n海港科技,00700\r\n";
const QString kSecret = QStringLiteral("secret-token-9f3");

}  // namespace

class FileDownloadTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), kSecret);
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), 42);
    target = dir.filePath(QStringLiteral("summary.csv"));
    // The handler reads body when a call arrives, not when it is installed, so a test can still
    // change it after SetUp.
    core->handle("GET", kExportPath, [this](const RestCall& call) {
      queries << call.request.query;
      HttpResponse r = HttpResponse::text(body);
      r.setHeader("Content-Type", "text/csv; charset=utf-8");
      return r;
    });
  }

  QString address() const {
    return baseUrl(ServerKind::Rest) + kExportPath + QStringLiteral("?dateStart=2026-03-01&token=") + kSecret +
           QStringLiteral("&uid=42");
  }

  // Saves into `target`; answers the completion's failure text (nothing on success).
  std::optional<std::optional<QString>> save() {
    // Held by the completion: one run after a failed wait lands there.
    const auto result = std::make_shared<std::optional<std::optional<QString>>>();
    // The outer optional is empty until the completion has run. The inner one is empty on success
    // and holds the failure text otherwise, which may itself be an empty string. Callers therefore
    // check the outer one before they look inside.
    FileDownload::save(nullptr, address(), target, [result](std::optional<QString> failure) { *result = failure; });
    EXPECT_TRUE(waitUntil([&] { return result->has_value(); }, kRoundTripBoundMs));
    return *result;
  }

  void writeOld() {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older export");
  }
  QByteArray onDisk() const {
    QFile file(target);
    // The placeholder keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir;
  QString target;
  QByteArray body = kCsv;
  QStringList queries;
};

TEST_F(FileDownloadTest, TheFileHoldsExactlyTheServersBytes) {
  writeOld();
  const auto result = save();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->has_value());
  EXPECT_EQ(onDisk(), kCsv);
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries[0], "dateStart=2026-03-01&token=" + kSecret + "&uid=42");
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  // Signed like every call.
  const std::optional<RestCheckOutcome> checked = outcome(kExportPath);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->passed());
}

TEST_F(FileDownloadTest, ALargeCompressedFileStreamsThrough) {
  body = kCsv;
  // About 5.3 MB in all: 21 fixed bytes per line plus one to six digits. The server sends it
  // compressed, while the file has to hold the plain bytes.
  for (int i = 0; i < 200000; ++i) body += "海港科技,00700," + QByteArray::number(i) + "\r\n";
  core->setCompressAll(true);
  const auto result = save();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->has_value());
  EXPECT_EQ(onDisk(), body);
}

TEST_F(FileDownloadTest, FailuresLeaveTheOlderFileAndSayWhatTheServerSaid) {
  struct Case {
    const char* what;
    RestSwitch fault;
    QString text;  // what the completion carries
  };
  // An empty text still means failure: only the business failures carry a message from the server.
  // The last two cases arrive without an error status, yet an envelope with code 0 and an empty
  // body do not count as a file.
  const Case cases[] = {
      {"HTTP 500", RestSwitch::httpStatus(500), QString()},
      {"business failure", RestSwitch::failure(QStringLiteral("1"), QStringLiteral("无导出权限")),
       QStringLiteral("无导出权限")},
      {"dropped", RestSwitch::drop(), QString()},
      {"a refusal of 150,000 letters, cut where it is decoded",
       RestSwitch::failure(QStringLiteral("1"), QString(150000, u'a')), QString(ReplyMessageBound::kMaxUnits, u'a')},
      {"a JSON success is no file", RestSwitch::raw(R"({"code":"0","msg":"success","data":null})", "text/plain"),
       QString()},
      {"empty", RestSwitch::raw("", "text/csv"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeOld();
    core->setSwitch(kExportPath, c.fault);
    const auto result = save();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->has_value());
    // Comparing the size first and the text through a bare condition keeps a mismatch in the long
    // case from printing its thousands of letters.
    EXPECT_EQ((*result)->size(), c.text.size());
    EXPECT_TRUE(**result == c.text);
    EXPECT_EQ(onDisk(), "older export");
    // QSaveFile writes to a temporary file beside the target, so a leftover would show up as a
    // second entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0 + 1) << "no temporary file is left";
  }
}

TEST_F(FileDownloadTest, ABodyAboveTheLimitIsCutOff) {
  body = QByteArray(4096, 'x');
  writeOld();
  QSaveFile* sink = nullptr;
  std::optional<HttpManager::DownloadResult> result;
  auto file = std::make_unique<QSaveFile>(target);
  ASSERT_TRUE(file->open(QIODevice::WriteOnly));
  // The test keeps ownership through file and the download only gets the pointer, so the sink has
  // to live until the completion has run.
  sink = file.get();
  HttpManager::getInstance()->download(nullptr, address(), sink, 1000,
                                       [&result](const HttpManager::DownloadResult& r) { result = r; });
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, kRoundTripBoundMs));
  EXPECT_FALSE(result->saved);
  EXPECT_LE(sink->pos(), 4096);
  // QSaveFile replaces its target only on commit(). Cancelling and destroying it drops what was
  // written, and the older export stays.
  file->cancelWriting();
  file.reset();
  EXPECT_EQ(onDisk(), "older export");
}

TEST_F(FileDownloadTest, AnExpiryCodeEndsTheSessionAndCompletesNothing) {
  writeOld();
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
  core->setSwitch(kExportPath, RestSwitch::expiry(QStringLiteral("000002")));
  bool completed = false;
  FileDownload::save(nullptr, address(), target, [&completed](std::optional<QString>) { completed = true; });
  // The completion is expected to stay silent, so the test waits for the two recorded steps of the
  // session's end, trade and quote.
  ASSERT_TRUE(waitUntil([&] { return sessionEnd.calls.size() == 2; }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_FALSE(completed);
  EXPECT_EQ(onDisk(), "older export");
}

// An export on its way when its customer signed out: the file it brings
// once the next customer signs in is never kept, and nothing completes.
TEST_F(FileDownloadTest, AFileOfASessionThatEndedIsNotKept) {
  writeOld();
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
  core->setSwitch(kExportPath, RestSwitch::held());
  bool completed = false;
  FileDownload::save(nullptr, address(), target, [&completed](std::optional<QString>) { completed = true; });
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kExportPath) == 1; }, kRoundTripBoundMs));
  SessionEnd::endSession();
  // The next customer signs in, and a call of the new session shows the indicator.
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);
  // The old download's own show was recorded before this point. Clearing the list leaves only what
  // happens in the new session.
  loading.calls.clear();
  Seams::loadingOverlay().show();
  // The switch applies to the path, so the next download would be held as well if it stayed.
  core->clearSwitch(kExportPath);
  ASSERT_EQ(core->release(kExportPath), 1);
  // One more download, of the new session: what was answered before it has been handled.
  bool next = false;
  FileDownload::save(nullptr, address(), dir.filePath(QStringLiteral("next.csv")),
                     [&next](std::optional<QString>) { next = true; });
  ASSERT_TRUE(waitUntil([&] { return next; }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_FALSE(completed);
  EXPECT_EQ(onDisk(), "older export");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"next.csv", "summary.csv"}));
  // The two shows are the overlay call above and the next download. A second dismissal would come
  // from the old download and take down an indicator that belongs to the new session.
  EXPECT_EQ(loading.calls, (QStringList{"show", "show", "dismiss"})) << "only the new download's own dismissal";
}

TEST_F(FileDownloadTest, TheTokenReachesNoConsoleLine) {
  // One download that succeeds and one that fails, since both outcomes print. The checks that
  // something was printed, the path included, keep the search for the secret from passing on an
  // empty console.
  save();
  core->setSwitch(kExportPath, RestSwitch::httpStatus(500));
  save();
  ASSERT_FALSE(console.isEmpty());
  EXPECT_TRUE(consoleText().contains(kExportPath));
  EXPECT_FALSE(consoleText().contains(kSecret)) << consoleText().toStdString();
}

// A body of blanks says neither "file" nor "reply": a server that sends them
// without end is cut off at the reply's limit instead of filling memory, and
// no file, finished or partial, is left behind.
TEST_F(FileDownloadTest, EndlessBlanksAreCutOffAtTheReplyLimit) {
  // Bounded however the client behaves: the server stops after this much.
  constexpr qint64 kServerBound = 32 * HttpDownload::kMaxEnvelopeBytes;
  // Four bytes repeated 16384 times make chunks of 64 KiB.
  const QByteArray blanks = QByteArray(" \r\n\t").repeated(16 * 1024);
  qint64 sent = 0;
  ScriptedHttpServer server([&](QTcpSocket& socket) {
    // Without a Content-Length the body lasts until the connection closes, so the client cannot
    // refuse it by its announced size and has to count what arrives.
    socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/csv\r\nConnection: close\r\n\r\n");
    // Written as the client takes it, so that the server holds no megabytes itself.
    auto more = [&socket, &sent, blanks] {
      // A further chunk is added only while at most one is waiting, which keeps about two chunks,
      // 128 KiB, in the socket's buffer. Each bytesWritten signal calls this again.
      if (socket.state() != QAbstractSocket::ConnectedState || socket.bytesToWrite() > blanks.size()) return;
      if (sent >= kServerBound) {
        socket.disconnectFromHost();
        return;
      }
      sent += socket.write(blanks);
    };
    QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, more);
    more();
  });
  const auto address = server.baseUrl() + kExportPath;
  std::optional<std::optional<QString>> result;
  FileDownload::save(nullptr, address, target, [&result](std::optional<QString> failure) { result = failure; });
  ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, kRoundTripBoundMs));
  ASSERT_TRUE(result->has_value());
  EXPECT_TRUE(consoleText().contains(
      QStringLiteral("Bad response: the body exceeds %1 bytes").arg(HttpDownload::kMaxEnvelopeBytes)))
      << consoleText().toStdString();
  // Shows that the client ended the transfer: had it kept reading, the server would have stopped
  // at its own bound and sent would have reached it.
  EXPECT_LT(sent, kServerBound);
  drainEvents();
  // No older export was written in this test, so the folder has to be entirely empty.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no file, finished or partial";
}
