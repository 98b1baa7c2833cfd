#pragma once

#include "utils/socket/mq_subscribe.h"
#include "utils/socket/quote_decoder.h"
#include "utils/socket/quote_frame_assembler.h"
#include "utils/socket/reconnecting_link.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The quote socket: the connection to the quote server. It keeps the lists
// of routing keys (inner codes such as "000001_XSHG") the pages want quotes
// for, subscribes all of them again after every connect, and fires
// `EventMarket` for every quote with a last price.
//
// Key lists: index (fixed), single (stock and trade pages), optional
// (watchlist), position (positions), option (visible market-list rows). A key
// occurs at most once per list. Keys given while disconnected are kept and
// subscribed after the next connect; nothing is sent meanwhile. All but the
// index list last one session (endSession).
//
// A connection the session opened (connect, reconnect) and lost, or whose
// attempt failed, is tried again while a customer is signed in, after the
// back-off of ReconnectBackoff, until it is back; only the session's own
// closes (disconnect: lost network, sign-out) stop that (ReconnectingLink).
// It is up once connected: nothing is awaited before the quotes flow. Each
// change between up and down of a wanted connection is announced
// (SocketPushes::Push::kConnectionChanged).
// Everything runs on the GUI thread.
class MQSocketManager {
 public:
  using ConnectStatusEnum = ReconnectingLink::Status;

  struct Options {
    qint64 connectTimeoutMs = SocketLink::kConnectTimeoutMs;
    // A connection that stays up this long counts as a success for the back-off.
    qint64 stableMs = ReconnectingLink::kStableMs;
  };

  static MQSocketManager& instance();

  explicit MQSocketManager(Options options);
  MQSocketManager();
  ~MQSocketManager();
  MQSocketManager(const MQSocketManager&) = delete;
  MQSocketManager& operator=(const MQSocketManager&) = delete;

  // The session opens the connection: starts one to the quote server of
  // ServerAddresses, unless one is up or being made; returns at once.
  void connect();
  // The session closes the connection; the key lists stay. An attempt under
  // way or waiting is abandoned, and none follows until the next connect or
  // reconnect. Finishes before it returns. A close of our own: it never
  // counts toward the reconnect back-off.
  void disconnect();
  // Drops the connection and makes a new one at once (an attempt already
  // under way serves).
  void reconnect();
  // The quote socket's part of a session's end (SessionEnd::endSession):
  // every list filled for the customer (watchlist, positions, the market
  // list's rows and the single securities the trade page, the stock detail
  // and the quick order looked at) is forgotten, so that the next customer's
  // connection never names them, then disconnect. Only the index keys stay.
  void endSession();

  void sendMessage(const MQSubscribe& subscribe);
  // One message: `keys` with control 1 (subscribe) or 0 (unsubscribe).
  void subscribeStock(const QStringList& keys, int control);
  // Unsubscribes every key of every list in one message, then subscribes the
  // index keys and each non-empty list. Only while connected.
  void bindAllRoutingKeys();
  void deleteAllRoutingKeys();

  void addSingleRoutingKey(const QString& code);
  // Append the new codes, skipping empty ones, and subscribe them in one message.
  void addOptionalRoutingKey(const QStringList& codes);
  // Same as addOptionalRoutingKey, but empty codes are kept.
  void addOptionRoutingKey(const QStringList& codes);
  void addPositionRoutingKey(const QStringList& codes);
  // Empty the list; unsubscribe the keys no other list (index included) holds.
  void deleteAllOptionalRoutingKeys();
  void deleteAllPositionRoutingKeys();

  ConnectStatusEnum connectStatus() const { return connection_.status(); }
  // The session wants the connection and it is not up: lost, or coming back.
  bool isDown() const { return connection_.isDown(); }
  const QStringList& indexRoutingKeys() const { return indexRoutingKeys_; }
  const QStringList& singleRoutingKeys() const { return singleRoutingKeys_; }
  const QStringList& optionalRoutingKeys() const { return optionalRoutingKeys_; }
  const QStringList& positionRoutingKeys() const { return positionRoutingKeys_; }
  const QStringList& optionRoutingKeys() const { return optionRoutingKeys_; }

  // For tests and diagnostics.
  bool attemptInFlight() const { return connection_.attemptInFlight(); }
  bool connectScheduled() const { return connection_.connectScheduled(); }
  qsizetype bufferedBytes() const { return receiveBuffer_.capacityUsed(); }
  const ReconnectBackoff& backoff() const { return connection_.backoff(); }

  // Work per event-loop turn on received quotes: a flood is handled in
  // slices, so that input, painting and timers run between them. Reading
  // from the socket pauses while whole frames wait.
  static constexpr int kMaxFramesPerTurn = 4096;
  static constexpr qint64 kMaxTurnNs = 4'000'000;
  // Quotes reach their handlers in groups of this many: the decoder fills
  // records again once their group was handled, so a small group keeps them
  // in the cache (a whole slice's records are megabytes).
  static constexpr int kFramesPerGroup = 64;

  // The receive path without a socket (benchmarks, fuzzing): reassemble,
  // decode and fire one slice; the rest follows on later turns. Answers false
  // when the stream turned out corrupt.
  bool socketOnMessage(const QByteArray& chunk);
  // Whole frames received and not yet handled.
  bool framesWaiting() const { return receiveBuffer_.hasFrame(); }

 private:
  bool isConnected() const { return connection_.status() == ConnectStatusEnum::connect; }
  void addKeys(QStringList& list, const QStringList& codes, bool skipEmpty);
  void deleteAllKeys(QStringList& list, const QStringList& others);
  // Handles one slice of the waiting frames; false when the stream is corrupt.
  bool handleSlice();
  void continueLater();

  Options options_;
  std::unique_ptr<QObject> context_;  // owns the socket and every timer
  QuoteFrameAssembler receiveBuffer_;
  QuoteDecoder decoder_;
  ReconnectingLink connection_;
  bool continuing_ = false;

  const QStringList indexRoutingKeys_{"000001_XSHG", "399001_XSHE", "000300_XSHG"};
  QStringList singleRoutingKeys_;
  QStringList optionalRoutingKeys_;
  QStringList positionRoutingKeys_;
  QStringList optionRoutingKeys_;
};
