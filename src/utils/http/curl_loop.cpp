#include "utils/http/curl_loop.h"

#include "utils/http/curl_request.h"
#include "utils/socket/socket_liveness_options.h"
#include "utils/socket/socket_reset.h"

#include <QDebug>
#include <QPointer>
#include <QSocketNotifier>

#include <curl/curl.h>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>

// curl calls these with its own types; none lets anything escape into curl.
struct CurlLoopCallbacks {
  static int onSocket(CURL*, curl_socket_t fd, int what, void* loop, void*) {
    try {
      static_cast<CurlLoop*>(loop)->watch(qintptr(fd), what);
      return 0;
    } catch (...) {
      return -1;
    }
  }

  static int onTimer(CURLM*, long timeoutMs, void* clientp) {
    auto* loop = static_cast<CurlLoop*>(clientp);
    if (timeoutMs < 0) {
      loop->timer_.stop();
    } else {
      loop->timer_.start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
    }
    return 0;
  }

  // Every socket of a transfer is opened here, and once connected closed by the loop.
  static curl_socket_t openSocket(void* clientp, curlsocktype purpose, curl_sockaddr* address) {
    if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKET_BAD;
    auto* request = static_cast<CurlRequest*>(clientp);
    int type = address->socktype;
#ifdef SOCK_CLOEXEC
    type |= SOCK_CLOEXEC;
#endif
    const curl_socket_t fd = ::socket(address->family, type, address->protocol);
    if (fd == CURL_SOCKET_BAD) return CURL_SOCKET_BAD;
    try {
      request->loop_.sockets_.insert(qintptr(fd), CurlLoop::Socket{request, false});
    } catch (...) {
      CurlLoop::closeNow(qintptr(fd), true);
      return CURL_SOCKET_BAD;
    }
    return fd;
  }

  // The liveness of the trade and quote sockets; a refused option leaves the
  // connection usable.
  static int setSocketOptions(void*, curl_socket_t fd, curlsocktype) {
    SocketLivenessOptions::apply(std::intptr_t(fd));
    return CURL_SOCKOPT_OK;
  }

  // curl is done with the socket: the loop closes it once curl returns, when
  // it knows whether the transfer was answered whole.
  static int closeSocket(void* clientp, curl_socket_t fd) {
    auto* loop = static_cast<CurlLoop*>(clientp);
    const auto found = loop->sockets_.find(qintptr(fd));
    if (found == loop->sockets_.end()) {
      CurlLoop::closeNow(qintptr(fd), true);
    } else {
      found->letGo = true;
    }
    return 0;
  }
};

CurlLoop::CurlLoop(QObject* parent) : QObject(parent) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) qWarning() << "libcurl did not initialise";
  multi_ = curl_multi_init();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { drive(qintptr(CURL_SOCKET_TIMEOUT), 0); });
  if (!multi_) return;
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlLoopCallbacks::onSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlLoopCallbacks::onTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlLoop::~CurlLoop() {
  timer_.stop();
  // What is still on the network ends with the loop, each connection reset;
  // the requests hear nothing (they go with it).
  for (CurlRequest* request : std::as_const(requests_)) {
    request->onNetwork_ = false;
    curl_multi_remove_handle(multi_, request->easy_);
  }
  requests_.clear();
  if (multi_) curl_multi_cleanup(multi_);
  multi_ = nullptr;
  closeLetGo({});
}

bool CurlLoop::add(CurlRequest& request) {
  if (!multi_) return false;
  CURL* easy = request.easy_;
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &CurlLoopCallbacks::openSocket);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &request);
  curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &CurlLoopCallbacks::setSocketOptions);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlLoopCallbacks::closeSocket);
  curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return false;
  requests_.insert(easy, &request);
  request.onNetwork_ = true;
  return true;
}

void CurlLoop::remove(CurlRequest& request) {
  if (!request.onNetwork_) return;
  requests_.remove(request.easy_);
  request.onNetwork_ = false;
  ++depth_;
  curl_multi_remove_handle(multi_, request.easy_);
  --depth_;
  // Its connection, let go just now, is reset.
  closeLetGo({});
  forgetClosedByCurl(&request);
}

void CurlLoop::resume(CurlRequest& request) {
  if (!request.onNetwork_) return;
  ++turn_;
  ++depth_;
  curl_easy_pause(request.easy_, CURLPAUSE_CONT);
  --depth_;
  settle();
}

void CurlLoop::tookBody(qint64 bytes) { largestTurnShare_ = qMax(largestTurnShare_, bytes); }

int CurlLoop::cancelAll() {
  QList<QPointer<CurlRequest>> active;
  for (CurlRequest* request : std::as_const(requests_)) active.append(request);
  int cancelled = 0;
  for (const QPointer<CurlRequest>& request : active) {
    if (!request || !request->onNetwork_) continue;
    request->cancel();
    ++cancelled;
  }
  return cancelled;
}

std::vector<qintptr> CurlLoop::openSockets() const {
  std::vector<qintptr> open;
  for (auto it = sockets_.cbegin(); it != sockets_.cend(); ++it) open.push_back(it.key());
  return open;
}

void CurlLoop::drive(qintptr fd, int events) {
  if (!multi_) return;
  ++turn_;
  ++depth_;
  int running = 0;
  curl_multi_socket_action(multi_, curl_socket_t(fd), events, &running);
  --depth_;
  settle();
}

void CurlLoop::settle() {
  struct Ended {
    QPointer<CurlRequest> request;
    int code;
  };
  std::vector<Ended> ended;
  int waiting = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &waiting)) {
    if (message->msg != CURLMSG_DONE) continue;
    CurlRequest* request = requests_.take(message->easy_handle);
    if (request) ended.push_back({request, int(message->data.result)});
  }
  std::vector<CurlRequest*> answered;
  for (const Ended& e : ended) {
    e.request->onNetwork_ = false;
    ++depth_;
    curl_multi_remove_handle(multi_, e.request->easy_);
    --depth_;
    if (e.code == CURLE_OK) answered.push_back(e.request);
  }
  // The connections are closed before anyone hears of their ends.
  closeLetGo(answered);
  for (const Ended& e : ended) forgetClosedByCurl(e.request);
  for (const Ended& e : ended)
    if (e.request) e.request->curlEnded(e.code);
}

void CurlLoop::closeLetGo(const std::vector<CurlRequest*>& answered) {
  for (auto it = sockets_.begin(); it != sockets_.end();) {
    if (!it->letGo) {
      ++it;
      continue;
    }
    const bool whole = std::find(answered.begin(), answered.end(), it->owner) != answered.end();
    closeNow(it.key(), !whole);
    it = sockets_.erase(it);
  }
}

void CurlLoop::forgetClosedByCurl(const CurlRequest* request) {
  // A transfer off the network has no connection left: a socket of it curl
  // never let go through the callback was closed by curl itself, an attempt
  // given up while connecting (curl closes those directly), on which nothing
  // was ever written. Its number may be another's by now: it is only
  // forgotten.
  for (auto it = sockets_.begin(); it != sockets_.end();) {
    if (it->owner == request && !it->letGo)
      it = sockets_.erase(it);
    else
      ++it;
  }
}

void CurlLoop::closeNow(qintptr fd, bool reset) {
  if (reset) SocketReset::lingerZero(fd);
#ifdef Q_OS_WIN
  ::closesocket(SOCKET(fd));
#else
  ::close(int(fd));
#endif
}

void CurlLoop::watch(qintptr fd, int what) {
  // A notifier goes later: it may be the one whose signal runs now.
  const auto drop = [](QSocketNotifier*& notifier) {
    if (!notifier) return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
  };
  if (what == CURL_POLL_REMOVE) {
    const auto found = watches_.find(fd);
    if (found == watches_.end()) return;
    drop(found->read);
    drop(found->write);
    watches_.erase(found);
    return;
  }
  Watch& w = watches_[fd];
  const auto make = [this, fd](QSocketNotifier::Type type, int events) {
    auto* notifier = new QSocketNotifier(fd, type, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd, events] { drive(fd, events); });
    return notifier;
  };
  const bool reads = what & CURL_POLL_IN;
  const bool writes = what & CURL_POLL_OUT;
  if (reads && !w.read) w.read = make(QSocketNotifier::Read, CURL_CSELECT_IN);
  if (writes && !w.write) w.write = make(QSocketNotifier::Write, CURL_CSELECT_OUT);
  if (w.read) w.read->setEnabled(reads);
  if (w.write) w.write->setEnabled(writes);
}
