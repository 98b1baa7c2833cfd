#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

#include <vector>

class CurlRequest;
class QSocketNotifier;

// The REST client's transfers on one libcurl multi handle, driven from the
// event loop of the thread that made it (the interface thread): curl's
// sockets are watched by socket notifiers and its time-outs by one timer, so
// the transfers need no thread of their own. Nothing of curl runs outside
// the calls this loop makes, and no completion runs inside curl: a
// transfer's end is told once curl has returned.
//
// The loop owns every connection the transfers make: it opens each socket
// itself (the transfers' open-socket callback), sets on it the liveness of
// the trade and quote sockets (keepalive, the user time-out), and closes each
// connection itself (only an attempt curl gives up while still connecting,
// on which nothing was written, curl closes directly). A connection closes
// in the orderly way only when its transfer ended with its whole answer
// read; every other end (a give-up, a failure, the loop's own end) is a
// reset, so that nothing of a request still in the system's send buffer is
// ever delivered once the request is given up.
class CurlLoop : public QObject {
  Q_OBJECT
 public:
  explicit CurlLoop(QObject* parent = nullptr);
  ~CurlLoop() override;

  // Starts `request`'s exchange (its easy handle set up); false when curl
  // refused it, and nothing started.
  bool add(CurlRequest& request);
  // Ends an exchange that has not ended, its connection reset; the request
  // is told nothing. Never called from inside curl.
  void remove(CurlRequest& request);
  // Lets an exchange whose body was paused go on. Never called from inside
  // curl.
  void resume(CurlRequest& request);
  // Whether the calling code runs inside one of curl's callbacks.
  bool insideCurl() const { return depth_ > 0; }

  // The number of each entry into curl from the event loop: an exchange takes
  // at most one share of its body per turn.
  quint64 turn() const { return turn_; }
  // An exchange took `bytes` of its body in the current turn so far.
  void tookBody(qint64 bytes);
  // The most of a body any exchange took in one turn since the last reset.
  qint64 largestTurnShare() const { return largestTurnShare_; }
  void resetLargestTurnShare() { largestTurnShare_ = 0; }

  // The exchanges on the network.
  int activeCount() const { return int(requests_.size()); }
  // Gives up every exchange on the network (a test's end); the count.
  int cancelAll();

  // The sockets the exchanges' open-socket callback made that the loop has
  // not closed yet.
  std::vector<qintptr> openSockets() const;

 private:
  // curl's callbacks, with curl's own types.
  friend struct CurlLoopCallbacks;
  struct Watch {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
  };
  struct Socket {
    CurlRequest* owner = nullptr;
    bool letGo = false;  // curl is done with it; closed once curl returns
  };

  void drive(qintptr fd, int events);
  // After each call into curl: the connections curl let go are closed (an
  // orderly close for an exchange answered whole, a reset otherwise), then
  // the exchanges that ended are told.
  void settle();
  void closeLetGo(const std::vector<CurlRequest*>& answered);
  void forgetClosedByCurl(const CurlRequest* request);
  static void closeNow(qintptr fd, bool reset);
  void watch(qintptr fd, int what);

  void* multi_ = nullptr;
  QTimer timer_;
  QHash<qintptr, Watch> watches_;
  QHash<qintptr, Socket> sockets_;
  QHash<void*, CurlRequest*> requests_;  // by easy handle
  int depth_ = 0;
  quint64 turn_ = 0;
  qint64 largestTurnShare_ = 0;
};
