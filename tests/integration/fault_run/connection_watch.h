#pragma once

#include <QString>
#include <QStringList>

// The window's network indicator against what the broker's side shows of the
// signed-in customer's connections, at every step of the run's clock. Down
// there (no open trade connection whose login the broker accepted for the
// customer and that is not stalled, or no open quote connection) for
// longer than the client's time-out (or the bound set for the episode), the
// indicator says "网络异常"; up for longer than an answer
// takes to come, it says "已连接". Each stretch of one state is reported
// once; a connection replaced by another starts a new stretch, however
// briefly the broker's side was down between them.
class ConnectionWatch {
 public:
  // The broker's side of the customer's connections: the open trade
  // connection whose login it accepted for the customer, the open quote
  // connection (0: none).
  struct Side {
    qint64 trade = 0;
    qint64 quote = 0;
    bool up() const { return trade != 0 && quote != 0; }
    bool operator==(const Side&) const = default;
  };

  static constexpr qint64 kGiveUpMs = 15000;  // the client's request time-out
  static constexpr qint64 kShowLagMs = 2000;  // a reply read and a frame shown

  void observe(qint64 nowMs, Side broker, const QString& indicator);
  // Answers come this much later besides (a server answering late).
  void setLatency(qint64 ms) { latencyMs_ = ms; }
  // Down this long at most before the indicator says so (kGiveUpMs, or
  // longer where the client learns of a loss only from answers that stop).
  void setDownBound(qint64 ms) { downBoundMs_ = ms; }
  // Signed out: nothing is wanted until the next sign-in.
  void forget() { since_ = -1; }

  QStringList violations;

 private:
  qint64 since_ = -1;  // when the broker's side came to its state
  Side side_;
  bool reported_ = false;
  qint64 latencyMs_ = 0;
  qint64 downBoundMs_ = kGiveUpMs;
};
