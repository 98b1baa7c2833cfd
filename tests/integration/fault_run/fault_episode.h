#pragma once

#include <QList>
#include <QString>

// One episode of the connections' fault run: a fault of the broker's
// sockets that holds for a while (or ends connections once), and what the
// customer does meanwhile, at moments counted from the episode's start.
struct FaultEpisode {
  enum class Fault {
    Hang,              // connections taken, nothing answered (a hung server); with
                       // kDropsFirst in `amount`, those open are closed first (so
                       // that the client logs in to it); what waited answered
                       // late, or never with kForgets (on the trade socket)
    Late,              // everything written `amount` ms late
    Slices,            // frames in slices of `amount` bytes
    CutAfterBytes,     // each connection closed after `amount` bytes
    Refuse,            // both sockets dropped, new connections refused
    Close,             // the connections ended once, closed
    Reset,             // the connections ended once, reset
    Stall,             // nothing read or written, as in a partition; at its end
                       // lifted (kLifted in `amount`: what waited flows) or the
                       // stalled connections reset (a path that never came back)
    SilentHeartbeats,  // the trade server answers all but heartbeats
  };
  enum class Sockets { Trade, Quote, Both };
  enum class Step {
    Order,           // a buy sent from the order form
    Cancel,          // an open order cancelled from the orders list
    Subscribe,       // another security taken in the form (its quotes asked for)
    SwitchCustomer,  // signed out, and the next customer signed in
    Burst,           // orders and cancels written to the trade socket at once,
                     // beside the window's, none waiting for another's answer
  };
  struct Moment {
    qint64 atMs = 0;
    Step step = Step::Order;
    // An order refused by the broker, with a reason naming it; in a burst,
    // the requests so refused (bit i: the i-th).
    quint32 refused = 0;
    // A burst's requests (2 to 4) and which of them are cancels (bit i).
    int count = 1;
    quint32 cancels = 0;
    // A burst's replies held by the broker and written in reverse order.
    bool reversed = false;
  };

  static constexpr qint64 kForgets = 1;
  static constexpr qint64 kDropsFirst = 2;
  static constexpr qint64 kLifted = 1;

  Fault fault = Fault::Hang;
  Sockets sockets = Sockets::Both;
  qint64 holdsMs = 0;  // 0 for the faults that end connections once
  qint64 amount = 0;
  QList<Moment> moments;  // in order, within the episode's length
  qint64 lengthMs = 0;    // the fault's hold and a while after it

  bool touches(Sockets kind) const { return sockets == Sockets::Both || sockets == kind; }
  // "trade hangs for 21.4 s; at 2.0 s order, at 17.3 s subscribe".
  QString describe() const;
};

// The episodes of a run, all drawn from the seed at once, so that a seed
// gives the same series again. One of them (not the first) switches the
// customer at one of its moments. The bursts and refusals come from a draw
// of their own.
QList<FaultEpisode> faultEpisodes(quint64 seed, int count);
