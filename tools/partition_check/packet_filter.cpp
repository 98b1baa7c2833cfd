/*
 * Builds nftables commands as text and pipes them to an nft process, one batch per call. install()
 * creates the table that the other calls name, so it comes first; apply() appends fault rules to
 * the `in` chain and lift() empties it. The `watch` chain and its named counters are separate,
 * which lets closesSent() read totals across several faults.
 */
#include "packet_filter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kTable = QStringLiteral("inet qd_partition");
constexpr int kNftTimeoutMs = 10000;
// A segment longer than the largest IPv4 and TCP headers together (20 + 60
// bytes) carries data; one with less than 20 bytes of data may pass, and no
// request the check sends is that short.
constexpr int kLongestHeaders = 80;

QString portSet(const QList<quint16>& ports) {
  QStringList items;
  for (quint16 port : ports) items << QString::number(port);
  return QStringLiteral("{ %1 }").arg(items.join(QStringLiteral(", ")));
}

QString counterName(const char* what, quint16 port) { return QStringLiteral("%1_%2").arg(what).arg(port); }

}  // namespace

bool PacketFilter::install(QString* error) {
  // Lower priorities run first on a hook, so `watch` at -10 counts a packet before `in` at 0 can
  // drop it. An accept in `watch` does not spare the packet from `in`.
  installed_ = run(QStringLiteral("add table %1\n"
                                  "add chain %1 in { type filter hook input priority 0; policy accept; }\n"
                                  "add chain %1 watch { type filter hook input priority -10; policy accept; }\n")
                       .arg(kTable),
                   error);
  return installed_;
}

PacketFilter::~PacketFilter() {
  // Deleting the table takes its chains, rules and counters along.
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
      // Matches SYN without ACK, the first packet of a handshake; a SYN-ACK has both bits and
      // passes.
      rules = QStringLiteral("add rule %1 in tcp dport %2 tcp flags & (syn | ack) == syn drop\n");
      break;
    case Fault::DropPayload:
      // Only the port as destination is matched, so data coming from it still flows. A 20-byte IP
      // header, a 32-byte TCP header and 28 bytes of data make 80 and pass; one byte more is
      // dropped.
      rules = QStringLiteral("add rule %1 in tcp dport %2 ip length > ") + QString::number(kLongestHeaders) +
              QStringLiteral(" drop\n");
      break;
  }
  // Rules add to those already in the chain, so a fault applied without a lift() between joins the
  // earlier one.
  return run(rules.arg(kTable, set));
}

bool PacketFilter::lift() { return run(QStringLiteral("flush chain %1 in\n").arg(kTable)); }

// Call once per port: a second call would append the same rules again and each packet would count
// twice. Port 7001 gets the counters resets_7001 and ends_7001.
bool PacketFilter::watch(quint16 port) {
  const QString resets = counterName("resets", port);
  const QString ends = counterName("ends", port);
  return run(QStringLiteral("add counter %1 %2\nadd counter %1 %3\n"
                            "add rule %1 watch tcp dport %4 tcp flags & rst == rst counter name \"%2\"\n"
                            "add rule %1 watch tcp dport %4 tcp flags & fin == fin counter name \"%3\"\n")
                 .arg(kTable, resets, ends)
                 .arg(port));
}

std::optional<PacketFilter::Closes> PacketFilter::closesSent(quint16 port) {
  const auto packets = [this, port](const char* what) -> std::optional<int> {
    QString output;
    if (!run(QStringLiteral("list counter %1 %2\n").arg(kTable, counterName(what, port)), nullptr, &output))
      return std::nullopt;
    // nft prints a counter as "packets 3 bytes 120", from which this takes 3.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("packets (\\d+)")).match(output);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt();
  };
  const std::optional<int> resets = packets("resets");
  const std::optional<int> ends = packets("ends");
  // One unreadable counter voids the pair, so a failed read is never taken for a count of zero.
  if (!resets || !ends) return std::nullopt;
  return Closes{*resets, *ends};
}

// Blocks without turning the event loop, so the client's sockets handle nothing until nft ends or
// a wait times out. nft applies a batch as one transaction: a refused line leaves none of it in
// force.
bool PacketFilter::run(const QString& commands, QString* error, QString* output) {
  QProcess nft;
  nft.start(QStringLiteral("nft"), {QStringLiteral("-f"), QStringLiteral("-")});
  if (!nft.waitForStarted(kNftTimeoutMs)) {
    if (error) *error = QStringLiteral("nft did not start: %1").arg(nft.errorString());
    return false;
  }
  nft.write(commands.toUtf8());
  // nft reads its input to the end; without this close it would wait for more until the time
  // limit.
  nft.closeWriteChannel();
  const bool done =
      nft.waitForFinished(kNftTimeoutMs) && nft.exitStatus() == QProcess::NormalExit && nft.exitCode() == 0;
  if (!done && error)
    *error = QStringLiteral("nft refused: %1").arg(QString::fromLocal8Bit(nft.readAllStandardError()).trimmed());
  if (output) *output = QString::fromLocal8Bit(nft.readAllStandardOutput());
  return done;
}
