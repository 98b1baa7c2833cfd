#include "utils/socket/reconnecting_link.h"

#include "utils/seams/clock.h"
#include "utils/socket/guarded_step.h"

#include <QDebug>

template <typename Step>
void ReconnectingLink::guarded(const char* what, Step&& step) {
  guardedStep(socket_, what, std::forward<Step>(step));
}

ReconnectingLink::ReconnectingLink(QObject* context, const char* socket, Options options, Steps steps)
    : context_(context),
      socket_(socket),
      options_(options),
      steps_(std::move(steps)),
      link_(context,
            SocketLink::Callbacks{[this] { guarded("connect", [this] { onConnected(); }); },
                                  [this] { guarded("connect", [this] { onAttemptFailed(); }); },
                                  [this](const QByteArray& chunk) {
                                    guarded("receive", [this, &chunk] {
                                      if (steps_.bytes) steps_.bytes(chunk);
                                    });
                                  },
                                  [this] { guarded("close", [this] { onEnded(); }); }},
            options_.connectTimeoutMs),
      scheduler_(context, [this] { guarded("reconnect", [this] { connect(); }); }) {}

ReconnectingLink::~ReconnectingLink() {
  ClockTimer::release(openingTimer_);
  ClockTimer::release(stableTimer_);
}

void ReconnectingLink::connect() {
  scheduler_.setWanted(true);
  if (status_ == Status::close && !link_.isConnecting()) {
    scheduler_.cancel();
    const Endpoint endpoint = steps_.endpoint ? steps_.endpoint() : Endpoint{};
    link_.open(endpoint.host, endpoint.port);
  }
  scheduler_.noteDown(isDown());
}

void ReconnectingLink::close() {
  scheduler_.setWanted(false);
  link_.close();  // an attempt under way must not come up after the close
  drop(false);
  scheduler_.noteDown(isDown());
}

void ReconnectingLink::reconnect() {
  if (!link_.isConnecting()) drop(false);
  connect();
}

void ReconnectingLink::restart() {
  drop(true);
  if (!link_.isConnecting()) scheduler_.schedule();  // else an attempt is already on its way
}

void ReconnectingLink::giveUp() {
  if (status_ != Status::connect) return;
  const quint64 generation = generation_;
  // An answer that came in the same turn as the time-out still counts.
  link_.readArrived();
  if (generation == generation_ && status_ == Status::connect) onEnded();
}

void ReconnectingLink::markUp() {
  if (status_ != Status::connect) return;
  ClockTimer::release(openingTimer_);
  up_ = true;
  if (options_.stableMs <= 0) {
    stable_ = true;
    scheduler_.reset();
  } else if (!stable_ && !stableTimer_) {
    stableTimer_ = Seams::clock().singleShot(context_, options_.stableMs, [this] {
      stableTimer_.clear();
      stable_ = true;
      scheduler_.reset();
    });
  }
  scheduler_.noteDown(isDown());
}

bool ReconnectingLink::write(const QByteArray& bytes) { return isConnected() && link_.write(bytes); }

void ReconnectingLink::onConnected() {
  ++generation_;
  status_ = Status::connect;
  up_ = stable_ = false;
  if (options_.openingTimeoutMs > 0) {
    const quint64 generation = generation_;
    openingTimer_ = Seams::clock().singleShot(context_, options_.openingTimeoutMs, [this, generation] {
      guarded("opening", [this, generation] { onOpeningUnanswered(generation); });
    });
  } else {
    markUp();
  }
  if (steps_.opened) steps_.opened();
}

void ReconnectingLink::onOpeningUnanswered(quint64 generation) {
  openingTimer_.clear();
  if (generation != generation_ || !isConnected() || up_) return;
  qWarning() << socket_ << "socket: no answer to the opening within" << options_.openingTimeoutMs
             << "ms; connecting again";
  giveUp();
}

void ReconnectingLink::onAttemptFailed() {
  // Not reported: the indicator already shows the connection down.
  scheduler_.recordFailure();
  scheduler_.retry(link_.isConnecting());
}

void ReconnectingLink::onEnded() {
  // The link is already down (or given up): close the rest as a deliberate
  // close would, and come back while a customer is signed in.
  drop(true);
  scheduler_.retry(link_.isConnecting());
}

void ReconnectingLink::drop(bool serverFault) {
  if (status_ != Status::connect) return;
  status_ = Status::closing;
  link_.close();
  ClockTimer::release(openingTimer_);
  ClockTimer::release(stableTimer_);
  ++generation_;
  // A connection the server ended or spoiled counts as a failure: the first
  // attempt after it goes at once, the next ones after the back-off (a stable
  // connection had reset the count, one that was not adds to it). Our own
  // closes (sign-out, lost network) never delay the next attempt.
  if (serverFault) scheduler_.recordFailure();
  up_ = stable_ = false;
  status_ = Status::close;
  if (steps_.closed) steps_.closed();
  scheduler_.noteDown(isDown());
}
