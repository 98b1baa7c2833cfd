#pragma once

#include "pages/splash/splash_state.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct RespStockSearch;
class ClockTimer;

// The title bar's stock search: codes, names and pinyin keys of the universe's
// stocks, and the server only when nothing local matches. Each search has a
// generation; an answer for an older text is dropped.
class StockSearch : public QObject {
  Q_OBJECT
 public:
  using ServerSearch = std::function<void(QObject* context, const QString& text,
                                          std::function<void(std::optional<RespStockSearch>)> done)>;

  // The title bar's pause after the last keystroke; other fields set their own.
  static constexpr int kDebounceMs = 150;

  // The market group shown beside a result ("沪深", "港股", "美股"), or empty.
  static QString getMarketName(const QString& marketNo);

  // `universe` must outlive the search. Default server search: MarketApi.stockSearch2.
  explicit StockSearch(const InsertionOrderedMap<StockRef>* universe, ServerSearch server = {},
                       QObject* parent = nullptr);

  // Replaces the server fallback (tools and tests; empty keeps the current one).
  void setServerSearch(ServerSearch server) {
    if (server) server_ = std::move(server);
  }

  // The pause between the last edit and the search.
  void setPauseMs(int ms) { pauseMs_ = ms; }
  int pauseMs() const { return pauseMs_; }

  // Suggestions of the local universe for `text`, in the three walks' order,
  // duplicates kept.
  QList<StockRef> localMatches(const QString& text);

  // Starts a search for `text` after a short pause; the last text wins.
  void search(const QString& text);
  // Runs a search still waiting for its pause at once (Return takes a hit of
  // the text shown, not of the text before). Answers whether suggestions()
  // are now those of the last text given: false while the server is asked.
  bool settle();
  const QList<StockRef>& suggestions() const { return suggestions_; }
  quint64 generation() const { return generation_; }

 Q_SIGNALS:
  void suggestionsChanged();

 private:
  void run(const QString& text, quint64 generation);
  void publish(QList<StockRef> list, quint64 generation);
  void refreshIndex();

  struct Entry {
    StockRef stock;
    QString code;  // lower-cased once per universe delivery
    QString name;
  };
  const InsertionOrderedMap<StockRef>* universe_;
  ServerSearch server_;
  std::vector<Entry> index_;
  qsizetype indexedSize_ = -1;
  QList<StockRef> suggestions_;
  quint64 generation_ = 0;
  quint64 publishedGeneration_ = 0;  // the search suggestions_ answer
  int pauseMs_ = kDebounceMs;
  QPointer<ClockTimer> pending_;
  QString pendingText_;
};
