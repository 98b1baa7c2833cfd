#pragma once

#include <QList>
#include <QString>

#include <optional>

// The kernel's packet filter (nftables) over the loopback ports of this
// network namespace: one table of its own, whose input chain drops, resets
// or holds back the packets of the ports named, and whose watch chain
// counts what the client's system sends to a port before any fault sees it.
// On loopback both directions of a connection pass the input hook, so a rule
// on the port as destination and as source covers the connection both ways.
class PacketFilter {
 public:
  enum class Fault {
    Drop,         // a partition: every packet dropped, no end of stream, no reset
    Reset,        // every packet but a reset answered with one (a peer that forgot the connection)
    DropSyn,      // new connections' openings dropped; open connections untouched
    DropPayload,  // what carries data to the port dropped; openings, acknowledgements, ends and resets pass
  };

  // Makes the table; false (with `error`) when nft is missing or refused.
  bool install(QString* error);
  // The table removed (safe when never installed).
  ~PacketFilter();

  bool apply(Fault fault, const QList<quint16>& ports);
  // Every fault removed: the path is whole again (the counts stay).
  bool lift();

  // What the client's side sent to `port` from now on: resets (a close with
  // a zero linger) and ends of stream (an orderly close).
  struct Closes {
    int resets = 0;
    int ends = 0;
  };
  bool watch(quint16 port);
  std::optional<Closes> closesSent(quint16 port);

 private:
  bool run(const QString& commands, QString* error = nullptr, QString* output = nullptr);

  bool installed_ = false;
};
