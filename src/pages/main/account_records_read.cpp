#include "pages/main/account_records_read.h"

#include <algorithm>

bool AccountRecordsRead::want(const Ask& ask) {
  if (!waiting_) {
    waiting_ = ask;
    return false;
  }
  waiting_->ispush = std::max(waiting_->ispush, ask.ispush);
  waiting_->positionsLoading = waiting_->positionsLoading || ask.positionsLoading;
  waiting_->unitsLoading = waiting_->unitsLoading || ask.unitsLoading;
  return true;
}

AccountRecordsRead::Sent AccountRecordsRead::send() {
  const Sent sent{++lastSent_, waiting_.value_or(Ask())};
  waiting_.reset();
  // Reads whose part failed never become whole: only the newest few wait.
  if (partials_.size() >= kMaxOpenReads) partials_.erase(partials_.begin());
  partials_.push_back(Partial{sent.read, sent.ask.positionsLoading, std::nullopt, std::nullopt});
  return sent;
}

AccountRecordsRead::Partial* AccountRecordsRead::partialOf(quint64 read) {
  // An older read than the one applied was dropped with its parts.
  const auto found =
      std::find_if(partials_.begin(), partials_.end(), [read](const Partial& p) { return p.read == read; });
  return found == partials_.end() ? nullptr : &*found;
}

std::optional<AccountRecordsRead::Snapshot> AccountRecordsRead::positionsArrived(quint64 read,
                                                                                 const RespStockPositionList& reply) {
  Partial* partial = partialOf(read);
  if (!partial) return std::nullopt;
  partial->positions = reply;
  return wholeOrNothing(partial);
}

std::optional<AccountRecordsRead::Snapshot> AccountRecordsRead::unitsArrived(quint64 read, const RespUnitAsset& reply) {
  Partial* partial = partialOf(read);
  if (!partial) return std::nullopt;
  partial->units = reply;
  return wholeOrNothing(partial);
}

void AccountRecordsRead::quoted(const QString& innerCode, double price) {
  // With no read out, a later one is asked after this quote: its reply is the newer.
  if (partials_.empty()) return;
  quoted_.insert(innerCode, Quoted{price, lastSent_});
}

std::optional<AccountRecordsRead::Snapshot> AccountRecordsRead::wholeOrNothing(Partial* partial) {
  if (!partial->positions || !partial->units) return std::nullopt;
  Snapshot whole{std::move(*partial->positions), std::move(*partial->units), partial->positionsLoading};
  for (StockPositionInfo& position : whole.positions.data) {
    const auto quote = quoted_.constFind(position.innerCode);
    if (quote != quoted_.constEnd() && quote->after >= partial->read) position.currentPrice = quote->price;
  }
  lastApplied_ = partial->read;
  // This read and every older one are done with, and so are the quotes
  // that came before a newer read was asked.
  std::erase_if(partials_, [this](const Partial& p) { return p.read <= lastApplied_; });
  quoted_.removeIf([this](QHash<QString, Quoted>::iterator quote) { return quote->after <= lastApplied_; });
  return whole;
}
