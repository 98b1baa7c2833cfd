#pragma once

#include <QList>
#include <QString>

// The kernel's packet filter (nftables) over the loopback ports of this
// network namespace: one table of its own, whose input chain drops, resets
// or holds back the new connections of the ports named. On loopback both
// directions of a connection pass the input hook, so a rule on the port as
// destination and as source covers the connection both ways.
class PacketFilter {
 public:
  enum class Fault {
    Drop,     // a partition: every packet dropped, no end of stream, no reset
    Reset,    // every packet but a reset answered with one (a peer that forgot the connection)
    DropSyn,  // new connections' openings dropped; open connections untouched
  };

  // Makes the table; false (with `error`) when nft is missing or refused.
  bool install(QString* error);
  // The table removed (safe when never installed).
  ~PacketFilter();

  bool apply(Fault fault, const QList<quint16>& ports);
  // Every rule removed: the path is whole again.
  bool lift();

 private:
  bool run(const QString& commands, QString* error = nullptr);

  bool installed_ = false;
};
