/*
 * Keeps quote subscriptions in step with several key lists and passes received quotes on to market
 * listeners. Key changes go out at once while connected; otherwise they wait in the lists until
 * the link's connect callback replays them through bindAllRoutingKeys. Incoming chunks go from the
 * assembler to the decoder and on to SocketEnvironment in bounded slices, and while whole frames
 * remain, reading pauses and a queued call continues the work. The link's generation number ties
 * such a continuation to the connection that scheduled it.
 */
#include "utils/socket/mq_socket_manager.h"

#include "common/server_addresses.h"
#include "utils/eventbus/event_bus.h"
#include "utils/socket/socket_environment.h"
#include "utils/socket/socket_session_end.h"

#include "utils/socket/guarded_step.h"

#include <QDebug>
#include <QElapsedTimer>

#include <optional>

namespace {

// A failure inside a subscription operation or a socket callback is logged
// and swallowed: nothing is shown, nothing thrown out of a slot.
template <typename Step>
void guardedQuote(const char* what, Step&& step) {
  guardedStep("quote", what, std::forward<Step>(step));
}

ReconnectingLink::Endpoint quoteEndpoint() {
  const ServerAddresses& addresses = ServerAddresses::current();
  return {addresses.quoteSocketHost, quint16(addresses.quoteSocketPort)};
}

}  // namespace

MQSocketManager& MQSocketManager::instance() {
  static MQSocketManager* manager = [] {
    auto* created = new MQSocketManager();
    SocketSessionEnd::installOnce();
    return created;
  }();
  return *manager;
}

MQSocketManager::MQSocketManager() : MQSocketManager(Options{}) {}

// context_ and receiveBuffer_ are declared before connection_, so they exist before the link that
// uses them and are destroyed after it. Reordering the members would break this.
MQSocketManager::MQSocketManager(Options options)
    : options_(options),
      context_(std::make_unique<QObject>()),
      connection_(context_.get(), "quote",
                  {.connectTimeoutMs = options_.connectTimeoutMs, .stableMs = options_.stableMs},
                  {quoteEndpoint, [this] { bindAllRoutingKeys(); },
                   [this](const QByteArray& chunk) { socketOnMessage(chunk); }, [this] { receiveBuffer_.clear(); }}) {}

MQSocketManager::~MQSocketManager() = default;

void MQSocketManager::connect() { connection_.connect(); }

void MQSocketManager::disconnect() { connection_.close(); }

void MQSocketManager::endSession() {
  for (QStringList* list : {&singleRoutingKeys_, &optionalRoutingKeys_, &positionRoutingKeys_, &optionRoutingKeys_})
    list->clear();
  disconnect();
  connection_.resetBackoff();
}

void MQSocketManager::reconnect() { connection_.reconnect(); }

// While disconnected the message itself is dropped and only a reconnect is started; keys held in a
// list still reach the server through the replay after connecting.
void MQSocketManager::sendMessage(const MQSubscribe& subscribe) {
  if (!connection_.isConnected()) {
    reconnect();
    return;
  }
  connection_.write(subscribe.parse());
}

void MQSocketManager::subscribeStock(const QStringList& keys, int control) { sendMessage(MQSubscribe(keys, control)); }

void MQSocketManager::bindAllRoutingKeys() {
  if (!isConnected()) return;
  guardedQuote("bind", [this] {
    deleteAllRoutingKeys();
    subscribeStock(indexRoutingKeys_, MQSubscribe::kSubscribe);
    for (const QStringList* list :
         {&optionalRoutingKeys_, &positionRoutingKeys_, &optionRoutingKeys_, &singleRoutingKeys_}) {
      if (!list->isEmpty()) subscribeStock(*list, MQSubscribe::kSubscribe);
    }
  });
}

// Sends one unsubscribe message but leaves the lists untouched, so bindAllRoutingKeys can
// subscribe from them straight afterwards.
void MQSocketManager::deleteAllRoutingKeys() {
  if (!isConnected()) return;
  subscribeStock(
      indexRoutingKeys_ + optionalRoutingKeys_ + positionRoutingKeys_ + optionRoutingKeys_ + singleRoutingKeys_,
      MQSubscribe::kUnsubscribe);
}

void MQSocketManager::addSingleRoutingKey(const QString& code) {
  guardedQuote("add", [&] {
    if (code.isEmpty() || singleRoutingKeys_.contains(code)) return;
    singleRoutingKeys_.append(code);
    if (isConnected()) subscribeStock({code}, MQSubscribe::kSubscribe);
  });
}

void MQSocketManager::addOptionalRoutingKey(const QStringList& codes) { addKeys(optionalRoutingKeys_, codes, true); }

void MQSocketManager::addOptionRoutingKey(const QStringList& codes) { addKeys(optionRoutingKeys_, codes, false); }

void MQSocketManager::addPositionRoutingKey(const QStringList& codes) { addKeys(positionRoutingKeys_, codes, false); }

void MQSocketManager::addKeys(QStringList& list, const QStringList& codes, bool skipEmpty) {
  guardedQuote("add", [&] {
    QStringList batch;
    for (const QString& code : codes) {
      // Checking the list as it grows also drops repeats within codes: given A, A, B with B
      // already held, only A is sent.
      if ((skipEmpty && code.isEmpty()) || list.contains(code)) continue;
      list.append(code);
      batch.append(code);
    }
    if (!batch.isEmpty() && isConnected()) subscribeStock(batch, MQSubscribe::kSubscribe);
  });
}

void MQSocketManager::deleteAllOptionalRoutingKeys() {
  deleteAllKeys(optionalRoutingKeys_, singleRoutingKeys_ + optionRoutingKeys_ + positionRoutingKeys_);
}

void MQSocketManager::deleteAllPositionRoutingKeys() {
  deleteAllKeys(positionRoutingKeys_, singleRoutingKeys_ + optionRoutingKeys_ + optionalRoutingKeys_);
}

// With A, B and 000001_XSHG in the list and B in others, only A is unsubscribed, though all three
// leave the list. The keys to drop are gathered before the clear, which empties the list being
// read.
void MQSocketManager::deleteAllKeys(QStringList& list, const QStringList& others) {
  guardedQuote("delete", [&] {
    QStringList gone;
    for (const QString& key : list) {
      // Index keys stay subscribed: the index bar needs them all the time.
      if (!others.contains(key) && !indexRoutingKeys_.contains(key)) gone.append(key);
    }
    list.clear();
    if (!gone.isEmpty() && isConnected()) subscribeStock(gone, MQSubscribe::kUnsubscribe);
  });
}

bool MQSocketManager::socketOnMessage(const QByteArray& chunk) {
  receiveBuffer_.append(chunk);
  const bool sound = handleSlice();
  if (sound && receiveBuffer_.hasFrame()) {
    // Reading stops while a backlog exists, so that new data does not pile up faster than the
    // slices drain it.
    connection_.pauseReading();
    continueLater();
  }
  return sound;
}

void MQSocketManager::continueLater() {
  if (continuing_) return;
  continuing_ = true;
  const quint64 connection = connection_.generation();
  QMetaObject::invokeMethod(
      context_.get(),
      [this, connection] {
        // Reset first, so that the slice below can queue its own successor.
        continuing_ = false;
        if (connection != connection_.generation()) return;  // dropped meanwhile: nothing left to finish
        guardedQuote("receive", [this] {
          if (handleSlice() && receiveBuffer_.hasFrame()) {
            continueLater();
          } else {
            connection_.resumeReading();
          }
        });
      },
      Qt::QueuedConnection);
}

bool MQSocketManager::handleSlice() {
  // The slice's quotes reach their handlers a group at a time as the slice
  // goes, without a trip through the event loop. No view of the buffer is
  // held across a group's delivery, and a handler that drops the connection
  // empties the buffer, which ends the slice.
  QElapsedTimer elapsed;
  elapsed.start();
  std::shared_ptr<const YsHqInfo> quote;
  std::optional<EventBus::Batch> group;
  for (int frames = 1; frames <= kMaxFramesPerTurn; ++frames) {
    const std::optional<QByteArrayView> body = receiveBuffer_.next();
    if (!body) break;
    // Opened only once a frame is there, so a turn without a whole frame creates no batch;
    // reopened after each reset below.
    if (!group) group.emplace();
    if (decoder_.decode(*body, quote) == QuoteDecoder::Result::Quote) SocketEnvironment::fireMarket(std::move(quote));
    // The clock is read only at group boundaries, so a slice can overrun its time limit by up to
    // one group. By count it ends after 4096 frames, which is 64 groups.
    if (frames % kFramesPerGroup == 0) {
      group.reset();
      if (elapsed.nsecsElapsed() > kMaxTurnNs) break;
    }
  }
  // Ends a partly filled group before any restart: after 70 frames, 64 were released in the loop
  // and 6 remain.
  group.reset();
  if (!receiveBuffer_.corrupt()) return true;
  qWarning() << "quote socket: frame length beyond any quote, the stream is corrupt; reconnecting";
  if (isConnected()) {
    connection_.restart();
  } else {
    // With no live connection, as when chunks are fed in directly, there is nothing to restart, so
    // the bad stream is dropped here.
    receiveBuffer_.clear();
  }
  return false;
}
