/*
 * Runs one framed connection from login to loss. When the link opens, a login frame goes out; its
 * accepted answer starts the heartbeat and marks the link up, and only then are sends with a
 * handler let through. Received chunks go into the assembler, TradeFrameRules judges each whole
 * frame, and the outcome is carried out here as toasts, refreshes, replies or a change of
 * connection. The link's generation number is the shared guard: steps that may lose the
 * connection, or that run later, compare it before they go on.
 */
#include "utils/socket/socket_manager.h"

#include "common/server_addresses.h"
#include "services/protobuf/trade_message.pb.h"
#include "utils/common/crc32.h"
#include "utils/seams/seams.h"
#include "utils/socket/login_send_data.h"
#include "utils/socket/pulse_data.h"
#include "utils/socket/socket_environment.h"
#include "utils/socket/socket_session_end.h"
#include "utils/socket/trade_frame_rules.h"

#include "utils/socket/guarded_step.h"

#include <QDebug>

namespace {

template <typename Step>
void guardedTrade(const char* what, Step&& step) {
  guardedStep("trade", what, std::forward<Step>(step));
}

// Handed to the link as a function rather than a value, so the address is read from
// ServerAddresses whenever the link asks for it.
ReconnectingLink::Endpoint tradeEndpoint() {
  const ServerAddresses& addresses = ServerAddresses::current();
  return {addresses.tradeSocketHost, quint16(addresses.tradeSocketPort)};
}

}  // namespace

SocketManager& SocketManager::instance() {
  // Never deleted, so the destructor does not run among the static destructors at exit, when Qt
  // may already be gone.
  static SocketManager* manager = [] {
    auto* created = new SocketManager();
    // Only the process-wide instance hooks into the session's end; a manager built directly with
    // Options does not.
    SocketSessionEnd::installOnce();
    return created;
  }();
  return *manager;
}

SocketManager::SocketManager() : SocketManager(Options{}) {}

// The member order matters: options_ and context_ are built first because the others take their
// time-outs and parent object from them. The give-up callback names connection_, which is built
// after pending_, so it must not run during construction.
SocketManager::SocketManager(Options options)
    : options_(std::move(options)),
      context_(std::make_unique<QObject>()),
      // A request given up takes its connection with it: reset, nothing it
      // left in the send buffer reaches the server later.
      pending_(context_.get(), options_.replyTimeoutMs,
               [this] { guardedTrade("give up", [this] { connection_.giveUp(); }); }),
      debouncer_(context_.get()),
      connection_(context_.get(), "trade",
                  {.connectTimeoutMs = options_.connectTimeoutMs,
                   .openingTimeoutMs = options_.replyTimeoutMs,
                   .stableMs = options_.stableMs},
                  {tradeEndpoint, [this] { onOpened(); }, [this](const QByteArray& chunk) { socketOnMessage(chunk); },
                   [this] { onClosed(); }}) {
  // Options may carry an empty source; sendMessage needs a usable one for every tracked request
  // that carries an id.
  if (!options_.msgIds) options_.msgIds = defaultMsgIdSource();
}

SocketManager::~SocketManager() = default;

void SocketManager::connect() { connection_.connect(); }

void SocketManager::reconnect() { connection_.reconnect(); }

void SocketManager::closeSocket() { connection_.close(); }

// Clearing both flags makes the next login count as a session's first, which reloads nothing.
void SocketManager::endSession() {
  closeSocket();
  debouncer_.cancelAll();
  connection_.resetBackoff();
  acceptedBefore_ = refreshOnLogin_ = false;
}

// The login is sent without a handler on purpose: sendMessage drops tracked frames until the login
// is accepted. The flag is copied on each opening, so a connection lost before its login was
// answered does not lose the reload owed to the next one.
void SocketManager::onOpened() {
  refreshOnLogin_ = acceptedBefore_;
  sendMessage(LoginSendData(SocketEnvironment::token(), SocketEnvironment::userId()));
}

// A half-received frame must not be joined to the first bytes of the next connection, which would
// shift every frame boundary after it.
void SocketManager::onClosed() {
  destroyHeartBeat();
  receiveBuffer_.clear();
  pending_.failAll(TradeReply::Failure::Closed);
}

// The checks run in order: framed, connected, logged in, written. Each exit hands the callback on
// exactly once, to post with a failure or to pending_ to wait for the reply.
void SocketManager::sendMessage(const ISendable& data, QObject* context, TradeReplyHandler callback) {
  const bool tracked = bool(callback);
  qint64 msgId = -1;
  QByteArray frame;
  // The id is drawn here rather than inside parse(), because the same number registers the request
  // in pending_ below.
  if (tracked && data.carriesMsgId()) {
    msgId = pending_.drawUniqueId(options_.msgIds);
    frame = data.parseWithMsgId(msgId);
  } else {
    frame = data.parse();
  }
  // Tested before the connection, so a payload that cannot be framed neither fails the waiting
  // requests nor starts a reconnect.
  if (frame.isEmpty()) {
    qWarning() << "trade socket: payload too long to frame, not sent:" << data.describe();
    if (tracked) PendingReplies::post(context, std::move(callback), TradeReply{TradeReply::Failure::Refused, {}});
    return;
  }
  if (!connection_.isConnected()) {
    qDebug().noquote() << "trade socket: not connected, dropped" << data.describe();
    if (tracked) PendingReplies::post(context, std::move(callback), TradeReply{TradeReply::Failure::Dropped, {}});
    // Requests still waiting went out on the connection that is gone: the
    // server may have taken them, so they are of unknown outcome, not unsent.
    pending_.failAll(TradeReply::Failure::Closed);
    reconnect();
    return;
  }
  if (tracked && !connection_.isUp()) {
    // The server takes no order before the login it has not answered yet.
    qDebug().noquote() << "trade socket: login not accepted yet, dropped" << data.describe();
    PendingReplies::post(context, std::move(callback), TradeReply{TradeReply::Failure::Dropped, {}});
    return;
  }
  qDebug().noquote() << "trade socket: send" << data.describe();
  if (!connection_.write(frame)) {
    // The socket took none of it: never written.
    qWarning().noquote() << "trade socket: write refused, dropped" << data.describe();
    if (tracked) PendingReplies::post(context, std::move(callback), TradeReply{TradeReply::Failure::Dropped, {}});
    return;
  }
  // Registered only after the write succeeded, so a refused one leaves no entry to time out and
  // take the connection down.
  if (tracked) pending_.add(msgId, context, std::move(callback));
}

void SocketManager::socketOnMessage(const QByteArray& chunk) {
  receiveBuffer_.append(chunk);
  const quint64 connection = connection_.generation();
  while (auto frame = receiveBuffer_.next()) {
    handleFrame(*frame);
    // Handling closed the connection: the rest of the chunk went with it.
    if (connection != connection_.generation()) return;
  }
}

void SocketManager::handleFrame(const TradeFrame& frame) {
  if (!frame.body.isEmpty() && CRC32::compute(frame.body) != frame.crc)
    qWarning() << "trade socket: CRC mismatch on a frame of type" << frame.type;
  // Whatever its status: the server is there to answer.
  if (frame.type == SYS_HEART_BEAT) heartbeatAnswered();
  const TradeFrameOutcome outcome = TradeFrameRules::decide(frame.type, frame.status, frame.body);
  if (outcome.dismissLoading) Seams::loadingOverlay().dismiss();
  if (!outcome.toast.isEmpty()) Seams::toast().toast(outcome.toast);
  if (outcome.orderRefresh) fireOrderEvent();
  if (outcome.positionRefresh) firePositionEvent();
  if (outcome.assetRefresh) fireAssetEvent();
  if (outcome.messageRefresh) SocketEnvironment::fireMessageRefresh();
  if (outcome.rqChange) SocketEnvironment::fireRQChange();
  if (outcome.marginRateChange) SocketEnvironment::fireMarginRate();
  switch (outcome.then) {
    case TradeFrameOutcome::Then::Nothing: break;
    case TradeFrameOutcome::Then::RestartHeartbeat:
      initHeartBeat();
      // A new connection after one that was logged in: what was pushed
      // between the two never arrived.
      if (refreshOnLogin_) {
        fireOrderEvent();
        firePositionEvent();
        fireAssetEvent();
        refreshOnLogin_ = false;
      }
      // Read by the next onOpened: the session's first accepted login finds refreshOnLogin_ false
      // and reloads nothing, the login on a second connection reloads orders, positions and
      // assets.
      acceptedBefore_ = true;
      connection_.markUp();
      break;
    case TradeFrameOutcome::Then::DeliverReply:
      // The view is copied into a byte array because it points into the receive buffer, which the
      // next append may overwrite.
      switch (pending_.deliver(outcome.replyMsgId, frame.frame.toByteArray())) {
        case PendingReplies::Delivery::Delivered: break;
        case PendingReplies::Delivery::Repeated: qDebug() << "trade socket: a repeated reply dropped"; break;
        case PendingReplies::Delivery::Unmatched: lateAnswer(frame); break;
      }
      break;
    // A close clears the buffer that the frame's views point into, so nothing may read the frame
    // after this.
    case TradeFrameOutcome::Then::Reconnect: connection_.restart(); break;
    case TradeFrameOutcome::Then::Expiry:
      // After the rest of this chunk, as the signed-in check is asynchronous.
      QMetaObject::invokeMethod(
          context_.get(), [this] { guardedTrade("expiry", [this] { expirySequence(); }); }, Qt::QueuedConnection);
      break;
  }
}

// A body that gives no result is logged as -1 and shows no toast, but the orders are still
// reloaded, since the request's outcome was unknown until now.
void SocketManager::lateAnswer(const TradeFrame& frame) {
  const std::optional<OrderResult> result =
      TradeReply{TradeReply::Failure::None, frame.frame.toByteArray()}.orderResult();
  qInfo() << "trade socket: a reply no request waits for, type" << frame.type << "error code"
          << (result ? result->errorCode : -1);
  if (result && result->errorCode == 0) {
    // After the "unknown" its sender is about to show, which is already queued.
    QMetaObject::invokeMethod(
        context_.get(), [text = TradeReply::lateAcceptanceText(frame.type)] { Seams::toast().toast(text); },
        Qt::QueuedConnection);
  }
  fireOrderEvent();
}

// Comes back to this class through the installed SocketSessionEnd, whose endTradeSession calls
// endSession.
void SocketManager::expirySequence() { SessionEnd::endSession(); }

bool SocketManager::heartbeatRunning() const { return heartBeatTimer_ && heartBeatTimer_->isActive(); }

// Clears the old timers and count first, so a second accepted login on one connection still leaves
// a single heartbeat.
void SocketManager::initHeartBeat() {
  destroyHeartBeat();
  heartBeatTimer_ = Seams::clock().repeating(context_.get(), options_.heartbeatMs,
                                             [this] { guardedTrade("heartbeat", [this] { sentHeart(); }); });
}

void SocketManager::destroyHeartBeat() {
  ClockTimer::release(heartBeatTimer_);
  ClockTimer::release(heartbeatDeadline_);
  heartbeatsUnanswered_ = 0;
}

// Sending can itself find the connection gone and start a new one, so the state is noted
// beforehand and a heartbeat that straddles the change is not counted against the new connection.
// Only the oldest unanswered heartbeat has a deadline; later ones just raise the count.
void SocketManager::sentHeart() {
  const quint64 connection = connection_.generation();
  const bool up = connection_.isUp();
  sendMessage(PulseData());
  if (!up || connection != connection_.generation()) return;
  ++heartbeatsUnanswered_;
  if (!heartbeatDeadline_) armHeartbeatDeadline();
}

void SocketManager::armHeartbeatDeadline() {
  const quint64 connection = connection_.generation();
  heartbeatDeadline_ = Seams::clock().singleShot(context_.get(), options_.replyTimeoutMs, [this, connection] {
    // This timer is spent; were the pointer kept, sentHeart would take it for a running deadline
    // and arm no other.
    heartbeatDeadline_.clear();
    if (connection != connection_.generation() || heartbeatsUnanswered_ == 0) return;
    qWarning() << "trade socket: heartbeat unanswered within" << options_.replyTimeoutMs << "ms; connecting again";
    guardedTrade("heartbeat", [this] { connection_.giveUp(); });
  });
}

// An answer with nothing outstanding is ignored, which keeps the count from going below zero. With
// a heartbeat every 30 s and a time-out of 40 s, beats at 0 s and 30 s make the count 2; an answer
// at 35 s lowers it to 1 and sets a new deadline at 75 s.
void SocketManager::heartbeatAnswered() {
  if (heartbeatsUnanswered_ == 0) return;
  ClockTimer::release(heartbeatDeadline_);
  // A later heartbeat still waiting gets a time-out of its own from here.
  if (--heartbeatsUnanswered_ > 0) armHeartbeatDeadline();
}

// The key keeps the three kinds of refresh apart: a burst of position pushes is debounced without
// delaying or swallowing an order or asset refresh.
void SocketManager::firePositionEvent() {
  debouncer_.trigger(QStringLiteral("firePositionEvent"), [] { SocketEnvironment::firePositionRefresh(); });
}

void SocketManager::fireOrderEvent() {
  debouncer_.trigger(QStringLiteral("fireOrderEvent"), [] { SocketEnvironment::fireOrderRefresh(); });
}

void SocketManager::fireAssetEvent() {
  debouncer_.trigger(QStringLiteral("fireAssetEvent"), [] { SocketEnvironment::fireAssetRefresh(); });
}
