#pragma once

#include "services/protobuf/quote_message.pb.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class BrokerClock;
class QuoteConnectionHandler;

// One subscription message the quote server received.
struct QuoteSubscriptionRecord {
  qint64 connection = 0;
  int control = -1;   // -1 when absent
  int realtime = -1;  // -1 when absent
  QStringList codes;
};

// The quote server's state, script and records, shared by its connections
// (one per broker: `broker.component<QuoteServer>()`): the subscription set
// of each connection, every subscribe and unsubscribe message, and pushes of
// quotes, odd frames and raw bytes. `startStreaming` sends quotes for every
// subscribed key at a fixed rate, moving around each security's price at the
// broker's clock.
class QuoteServer {
 public:
  QuoteServer();
  ~QuoteServer();

  // --- pushes and controls; answer how many connections were written ---
  // A quote to every connection subscribed to its contractNo1.
  int pushQuote(const HqMsg::YsHqInfo& quote);
  // A body to every open connection, subscribed or not.
  int pushBody(const QByteArray& body);
  // A frame that holds only `ctphqinfo`.
  int pushCtpOnly(double lastPrice);
  int writeRaw(const QByteArray& bytes);
  int closeAll();

  // Demo quotes for every subscribed key, every `intervalMs`.
  void startStreaming(int intervalMs);
  void stopStreaming();
  bool streaming() const { return timer_.isActive(); }
  // One round of the stream: a quote for every subscribed key and every
  // market key at the broker's clock.
  void streamStep();

  static QByteArray frame(const QByteArray& body);
  // The change of `lastPrice` over `preClose` in percent, rounded to two
  // decimals as the quote servers send it (0 without a previous close).
  static double changeRate(double lastPrice, double preClose);
  // A quote of `code` at `lastPrice` around a previous close of 100, stamped
  // with the real clock (for codes the universe does not know).
  static HqMsg::YsHqInfo demoQuote(const QString& code, double lastPrice);

  // The broker's clock (the real clock until set).
  void setClock(const BrokerClock* clock) { clock_ = clock; }
  qint64 nowMs() const;
  // A quote of a universe security at `lastPrice`: the day's figures at the
  // clock (previous close, open, high and low including `lastPrice`, totals,
  // limits), five levels around `lastPrice` and the clock's time; demoQuote
  // for any other code.
  HqMsg::YsHqInfo quoteAt(const QString& code, double lastPrice) const;
  // The security's price and previous close at the clock; nothing for a code
  // the universe does not know.
  std::optional<double> priceOf(const QString& code) const;
  std::optional<double> previousCloseOf(const QString& code) const;
  // The best bid and ask of the last quote pushed for `code` (lastBookOf;
  // 0 for a side it shows empty); nothing before one was pushed.
  struct TopOfBook {
    double bid = 0;
    double ask = 0;
  };
  std::optional<TopOfBook> lastTopOfBook(const QString& code) const;
  // What the client's screen shows of the last quote pushed for `code` that
  // it shows at all (one with a last price): that quote's last price and
  // each side's levels as they came, none for an empty side, at most the
  // five the order book draws. `shown` counts the quotes, so that a new
  // quote shows its volumes afresh.
  struct ShownBook {
    double last = 0;
    QList<double> bidPrices, askPrices;
    QList<qint64> bidQtys, askQtys;
    quint64 shown = 0;
  };
  static constexpr int kShownLevels = 5;
  std::optional<ShownBook> lastBookOf(const QString& code) const;
  // The book the market shows for `code` now, which orders meet: the last
  // one pushed, else the snapshot of a universe security at the clock (as
  // "GetTick" serves it; its own `shown` for each minute); nothing for any
  // other code before a quote.
  std::optional<ShownBook> shownBookOf(const QString& code) const;

  // Told of every quote pushed (after it was written), whoever subscribes
  // to it: the market's moves that the trade server's orders meet.
  void setQuoteListener(std::function<void(const QString& code)> listener) { quoteListener_ = std::move(listener); }
  // Keys the streaming moves besides the subscribed ones (securities with
  // open orders in the market).
  void setMarketKeys(std::function<QStringList()> keys) { marketKeys_ = std::move(keys); }

  // --- records ---
  QList<QuoteSubscriptionRecord> subscriptions;
  QStringList protocolErrors;
  void clearRecords();
  // The keys a connection is subscribed to now.
  QSet<QString> subscribed(qint64 connection) const;
  // The keys any connection is subscribed to now, sorted.
  QStringList subscribedKeys() const;
  // Open quote connections.
  int connectionCount() const { return int(handlers_.size()); }

  // --- used by the connection handlers ---
  void attach(QuoteConnectionHandler* handler) { handlers_.append(handler); }
  void detach(QuoteConnectionHandler* handler) { handlers_.removeAll(handler); }

 private:
  QList<QuoteConnectionHandler*> handlers_;
  QTimer timer_;
  quint64 ticks_ = 0;
  const BrokerClock* clock_ = nullptr;
  // The day's figures of a security change once a minute: kept per code
  // for the minute they were made in (quotes come in bursts).
  struct CachedSnapshot;
  mutable QHash<QString, std::shared_ptr<CachedSnapshot>> snapshots_;
  QHash<QString, ShownBook> lastBooks_;
  quint64 pushed_ = 0;
  std::function<void(const QString&)> quoteListener_;
  std::function<QStringList()> marketKeys_;
  std::shared_ptr<CachedSnapshot> snapshotOf(const QString& code) const;
};
