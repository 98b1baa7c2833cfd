#pragma once

#include <QList>
#include <QString>

// One episode of the connections' fault run: a fault of the broker's
// sockets that holds for a while (or ends connections once), and what the
// customer does meanwhile, at moments counted from the episode's start.
struct FaultEpisode {
  enum class Fault {
    Hang,           // connections taken, nothing answered (a hung server); with
                    // kDropsFirst in `amount`, those open are closed first (so
                    // that the client logs in to it); what waited answered
                    // late, or never with kForgets (on the trade socket)
    Late,           // everything written `amount` ms late
    Slices,         // frames in slices of `amount` bytes
    CutAfterBytes,  // each connection closed after `amount` bytes
    Refuse,         // both sockets dropped, new connections refused
    Close,          // the connections ended once, closed
    Reset,          // the connections ended once, reset
  };
  enum class Sockets { Trade, Quote, Both };
  enum class Step {
    Order,           // a buy sent from the order form
    Cancel,          // an open order cancelled from the orders list
    Subscribe,       // another security taken in the form (its quotes asked for)
    SwitchCustomer,  // signed out, and the next customer signed in
  };
  struct Moment {
    qint64 atMs = 0;
    Step step = Step::Order;
  };

  static constexpr qint64 kForgets = 1;
  static constexpr qint64 kDropsFirst = 2;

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
// customer at one of its moments.
QList<FaultEpisode> faultEpisodes(quint64 seed, int count);
