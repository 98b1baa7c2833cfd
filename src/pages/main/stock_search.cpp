/*
 * Turns typed text into a published list of stocks. search numbers the text and waits for the
 * pause, run looks in the local index and asks the server only when that finds nothing, and
 * publish stores the list and signals. The number travels along with the text, so a late server
 * reply can be told from a current one. settle skips the pause.
 */
#include "pages/main/stock_search.h"

#include "services/api/market_api.h"
#include "services/bean/market/resp_stock_search.h"
#include "utils/seams/clock.h"
#include "utils/seams/clock_timer.h"
#include "utils/translation/texts.h"

QString StockSearch::getMarketName(const QString& marketNo) {
  if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102")) return Texts::tr(QStringLiteral("沪深"));
  if (marketNo == QLatin1String("103")) return Texts::tr(QStringLiteral("港股"));
  if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
    return Texts::tr(QStringLiteral("美股"));
  return QString();
}

StockSearch::StockSearch(const InsertionOrderedMap<StockRef>* universe, ServerSearch server, QObject* parent)
    : QObject(parent), universe_(universe), server_(std::move(server)) {
  if (!server_) {
    server_ = [](QObject* context, const QString& text, std::function<void(std::optional<RespStockSearch>)> done) {
      MarketApi::stockSearch2(context, text, std::move(done));
    };
  }
}

void StockSearch::refreshIndex() {
  // The universe only grows by whole deliveries; its size tells a new one.
  const qsizetype size = universe_ ? universe_->size() : 0;
  // indexedSize_ starts at -1, so the first call gets past this even for an empty universe.
  if (size == indexedSize_) return;
  index_.clear();
  index_.reserve(size_t(size));
  if (universe_) {
    for (const StockRef& stock : universe_->values()) {
      if (!stock || stock->entryKind != 1) continue;
      index_.push_back(Entry{stock, stock->code.toLower(), stock->name.toLower()});
    }
  }
  // The universe's size, not the index's: entries skipped above would otherwise make the two
  // differ and force a rebuild at each search.
  indexedSize_ = size;
}

QList<StockRef> StockSearch::localMatches(const QString& text) {
  if (text.isEmpty()) return {};
  refreshIndex();
  const QString k = text.toLower();
  QList<StockRef> out;
  for (const Entry& e : index_)
    if (e.code.contains(k)) out.append(e.stock);
  for (const Entry& e : index_)
    if (e.name.contains(k)) out.append(e.stock);
  for (const Entry& e : index_)
    if (e.stock->pinyinKey.contains(k)) out.append(e.stock);
  return out;
}

void StockSearch::search(const QString& text) {
  const quint64 generation = ++generation_;
  // A stopped timer stays reachable through pending_ until its deferred deletion, which is why
  // settle also asks isActive.
  if (pending_) {
    pending_->stop();
    pending_->deleteLater();
  }
  if (text.isEmpty()) {
    // Emptied text needs no pause: the list is cleared at once, and settle answers true straight
    // away.
    publish({}, generation);
    return;
  }
  pendingText_ = text;
  pending_ = Seams::clock().singleShot(this, pauseMs_, [this, text, generation] { run(text, generation); });
}

bool StockSearch::settle() {
  if (pending_ && pending_->isActive()) {
    pending_->stop();
    pending_->deleteLater();
    run(pendingText_, generation_);
  }
  // With the server still asked, the published number trails, say 4 against 5. Local hits were
  // published inside run, so the numbers are equal.
  return publishedGeneration_ == generation_;
}

void StockSearch::run(const QString& text, quint64 generation) {
  QList<StockRef> local = localMatches(text);
  if (!local.isEmpty()) {
    publish(std::move(local), generation);
    return;
  }
  const QString k = text.toLower();
  QPointer<StockSearch> self(this);
  server_(this, k, [self, generation](std::optional<RespStockSearch> reply) {
    if (!self || generation != self->generation_) return;  // a newer text was typed meanwhile
    QList<StockRef> found;
    // Without a reply the empty list is still published, which ends the search for listeners and
    // for settle.
    if (reply) {
      for (const StockSearchInfo& info : reply->data) {
        // The code is what stands before the first underscore: "A_1" gives "A", and "A" stays
        // whole.
        const qsizetype cut = info.innerCode.indexOf(QLatin1Char('_'));
        const QString code = cut < 0 ? info.innerCode : info.innerCode.left(cut);
        found.append(std::make_shared<StockInfo>(code, info.id, info.innerCode, info.marketCode, info.name, info.type));
      }
    }
    self->publish(std::move(found), generation);
  });
}

void StockSearch::publish(QList<StockRef> list, quint64 generation) {
  suggestions_ = std::move(list);
  publishedGeneration_ = generation;
  Q_EMIT suggestionsChanged();
}
