#pragma once

#include "packet_filter.h"

#include <QHash>
#include <QObject>
#include <QString>

class LocalBroker;

// Withdrawals through HttpManager, as the client sends them, against the
// broker's REST port in this process, on a loopback route whose
// retransmission time is raised to a real network's (rto_min 1 s):
// - the handshake through and the request's data dropped, with a receive
//   time-out shorter than the user time-out (the client's own give-up comes
//   first, and only its reset keeps the request from being retransmitted
//   once the path is back) and with the default one;
// - the openings dropped: nothing was sent, and the client says so.
// Each answer must come within its time-out and say what happened ("unknown"
// or "not sent"), the request must never reach the broker after the lift,
// watched over several retransmissions, and the withdrawal records must read
// back once the path is whole.
class RestEpisodes : public QObject {
 public:
  RestEpisodes(LocalBroker& broker, PacketFilter& filter);
  void run();

 private:
  enum class Answer { None, Done, Refused, NotSent, Unknown };
  struct Withdrawal {
    int amount = 0;
    qint64 sentMs = 0;
    qint64 answeredMs = -1;
    Answer answer = Answer::None;
    QString text;
  };
  struct Episode {
    QString name;
    PacketFilter::Fault fault;
    int receiveTimeoutMs;  // 0: the client's default
    Answer expected;
  };

  bool setUp();
  void control();
  void runEpisode(const Episode& e, int amount);
  Withdrawal withdraw(int amount, qint64 limitMs, const std::function<void()>& whileWaiting = {});
  // The withdrawal records as the client reads them; nothing when they do not read.
  std::optional<QList<int>> listedAmounts();

  LocalBroker& broker_;
  PacketFilter& filter_;
  qint64 cardId_ = 0;
  // When the broker read a withdrawal of each amount.
  QHash<int, qint64> reached_;
};
