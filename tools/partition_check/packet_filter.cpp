#include "packet_filter.h"

#include <QProcess>
#include <QStringList>

namespace {

const QString kTable = QStringLiteral("inet qd_partition");
constexpr int kNftTimeoutMs = 10000;

QString portSet(const QList<quint16>& ports) {
  QStringList items;
  for (quint16 port : ports) items << QString::number(port);
  return QStringLiteral("{ %1 }").arg(items.join(QStringLiteral(", ")));
}

}  // namespace

bool PacketFilter::install(QString* error) {
  installed_ =
      run(QStringLiteral("add table %1\nadd chain %1 in { type filter hook input priority 0; policy accept; }\n")
              .arg(kTable),
          error);
  return installed_;
}

PacketFilter::~PacketFilter() {
  if (installed_) run(QStringLiteral("delete table %1\n").arg(kTable));
}

bool PacketFilter::apply(Fault fault, const QList<quint16>& ports) {
  const QString set = portSet(ports);
  QString rules;
  switch (fault) {
    case Fault::Drop:
      rules = QStringLiteral("add rule %1 in tcp dport %2 drop\nadd rule %1 in tcp sport %2 drop\n");
      break;
    case Fault::Reset:
      // The resets themselves pass, or neither end would ever read one.
      rules = QStringLiteral(
          "add rule %1 in tcp dport %2 tcp flags & rst == 0 reject with tcp reset\n"
          "add rule %1 in tcp sport %2 tcp flags & rst == 0 reject with tcp reset\n");
      break;
    case Fault::DropSyn:
      rules = QStringLiteral("add rule %1 in tcp dport %2 tcp flags & (syn | ack) == syn drop\n");
      break;
  }
  return run(rules.arg(kTable, set));
}

bool PacketFilter::lift() { return run(QStringLiteral("flush chain %1 in\n").arg(kTable)); }

bool PacketFilter::run(const QString& commands, QString* error) {
  QProcess nft;
  nft.start(QStringLiteral("nft"), {QStringLiteral("-f"), QStringLiteral("-")});
  if (!nft.waitForStarted(kNftTimeoutMs)) {
    if (error) *error = QStringLiteral("nft did not start: %1").arg(nft.errorString());
    return false;
  }
  nft.write(commands.toUtf8());
  nft.closeWriteChannel();
  const bool done =
      nft.waitForFinished(kNftTimeoutMs) && nft.exitStatus() == QProcess::NormalExit && nft.exitCode() == 0;
  if (!done && error)
    *error = QStringLiteral("nft refused: %1").arg(QString::fromLocal8Bit(nft.readAllStandardError()).trimmed());
  return done;
}
