/*
 * Runs the local broker as a child process, follows its standard output, and can freeze and wake
 * it with signals. start() succeeds only once a quote port has been read. takeOutput() stores each
 * complete line and picks the ports out of it, and readOrder() looks the stored lines up.
 */
#include "broker_process.h"

#include "check_run.h"

#include <QProcessEnvironment>

#include <sys/prctl.h>

#include <csignal>

namespace {

constexpr qint64 kStartLimitMs = 10000;

}  // namespace

BrokerProcess::~BrokerProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  // A stopped process does not act on SIGTERM until it is continued, so without this a paused
  // broker would sit out the full wait and have to be killed.
  resume();
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

bool BrokerProcess::start(const QString& program, const QString& config, QString* error) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QD_BROKER_PRINT_READS"), QStringLiteral("1"));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  // A check that dies leaves no broker behind, paused or not.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  QObject::connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { takeOutput(); });
  process_.start(program, {config});
  if (!process_.waitForStarted(kStartLimitMs)) {
    *error = QStringLiteral("%1 did not start: %2").arg(program, process_.errorString());
    return false;
  }
  // The quote port is the last the broker prints.
  if (!CheckRun::waitFor([this] { return quote_ != 0 || process_.state() == QProcess::NotRunning; }, kStartLimitMs) ||
      quote_ == 0) {
    *error = QStringLiteral("the local broker printed no ports: %1")
                 .arg(QString::fromLocal8Bit(process_.readAllStandardError()).trimmed());
    return false;
  }
  return true;
}

bool BrokerProcess::pause() {
  paused_ = ::kill(pid_t(process_.processId()), SIGSTOP) == 0;
  return paused_;
}

bool BrokerProcess::resume() {
  if (!paused_) return true;
  // If the signal cannot be sent, paused_ stays true and a later call tries again.
  paused_ = ::kill(pid_t(process_.processId()), SIGCONT) != 0;
  return !paused_;
}

bool BrokerProcess::readOrder(int quantity) const {
  return lines_.contains(QStringLiteral("read: trade order of quantity %1").arg(quantity));
}

void BrokerProcess::takeOutput() {
  pending_ += QString::fromLocal8Bit(process_.readAllStandardOutput());
  qsizetype end = 0;
  // Output can arrive cut anywhere: "quote 70" waits in pending_ until "01" and a newline follow,
  // and is then read as 7001.
  while ((end = pending_.indexOf(QLatin1Char('\n'))) >= 0) {
    const QString line = pending_.left(end).trimmed();
    pending_.remove(0, end + 1);
    lines_ << line;
    const auto port = [&line](const char* name) -> quint16 {
      const QString prefix = QString::fromLatin1(name) + QLatin1Char(' ');
      return line.startsWith(prefix) ? quint16(line.mid(prefix.size()).toUInt()) : 0;
    };
    if (const quint16 p = port("rest")) rest_ = p;
    if (const quint16 p = port("trade")) trade_ = p;
    if (const quint16 p = port("quote")) quote_ = p;
  }
}
