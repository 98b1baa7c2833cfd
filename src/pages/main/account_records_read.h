#pragma once

#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/trade/resp_unit_asset.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The positions and the unit records, read again together and applied
// together, so that the figures drawn from both (each unit's and the
// wallet's principal, available principal, the positions' result) never
// join a position of after a fill with the money of before it, nor the
// other way round.
//
// Contract:
//   - Every wish to read (a push, an order, a refresh) asks for both
//     records. Wishes made while one waits to be sent join it.
//   - A read is whole once both of its replies are in; a whole read is
//     applied only when it is newer than the last one applied, so a late
//     reply of an older read never overtakes a newer one.
//   - A read with a failed part never becomes whole: the figures stay those
//     of the last whole read until the next one. Only the newest few reads
//     wait for their parts.
//   - The server prices the positions as it serves them, so a quote that
//     came after a read was asked may be newer than the price its reply
//     carries. Such a quote's price replaces the reply's in the snapshot:
//     a reply reaching the client after a quote never puts back an older
//     price (the quote stream keeps its own order, and its next quote moves
//     the price on from there).
// It holds no timer and sends nothing: its owner sends each read and hands
// the replies in.
class AccountRecordsRead {
 public:
  struct Ask {
    int ispush = 0;
    bool positionsLoading = false;  // the positions request shows the loading indicator
    bool unitsLoading = false;      // the unit records request shows it
  };
  struct Snapshot {
    RespStockPositionList positions;
    RespUnitAsset units;
    bool positionsLoading = false;  // asked with the indicator: an empty list says so
  };
  struct Sent {
    quint64 read = 0;
    Ask ask;
  };

  // Adds a wish to read; answers whether one was waiting to be sent already
  // (then this one goes with it).
  bool want(const Ask& ask);
  // The waiting wish goes out as a new read, newer than every earlier one.
  Sent send();
  // The waiting wish is dropped (there is nothing to read).
  void forget() { waiting_.reset(); }

  // A quote's last price of `innerCode`, as the positions hold it.
  void quoted(const QString& innerCode, double price);

  // A reply of read `read`; the snapshot to apply when that read is now whole.
  std::optional<Snapshot> positionsArrived(quint64 read, const RespStockPositionList& reply);
  std::optional<Snapshot> unitsArrived(quint64 read, const RespUnitAsset& reply);

 private:
  struct Partial {
    quint64 read = 0;
    bool positionsLoading = false;
    std::optional<RespStockPositionList> positions;
    std::optional<RespUnitAsset> units;
  };
  // The price of the newest quote of a code, and the newest read asked before it came.
  struct Quoted {
    double price = 0;
    quint64 after = 0;
  };
  Partial* partialOf(quint64 read);
  std::optional<Snapshot> wholeOrNothing(Partial* partial);

  static constexpr size_t kMaxOpenReads = 4;

  std::optional<Ask> waiting_;
  quint64 lastSent_ = 0;
  quint64 lastApplied_ = 0;
  std::vector<Partial> partials_;  // reads sent, newer than the last applied, not yet whole
  QHash<QString, Quoted> quoted_;  // codes quoted while a read was out, by inner code
};
