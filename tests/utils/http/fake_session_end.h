#pragma once

#include "support/fakes/seam_journal.h"
#include "utils/http/session_end.h"

#include <QStringList>

#include <functional>

// Installed while it lives: records the sockets' steps of a session's end
// ("endTradeSession", "endQuoteSession", also in the seam journal as
// "session:<step>") and runs what a test gives for each (a test's own
// socket manager ending its session).
class FakeSessionEnd final : public SessionEnd {
 public:
  FakeSessionEnd() : previous_(&SessionEnd::current()) { SessionEnd::install(this); }
  // The socket managers install theirs once per process: later tests need it back.
  ~FakeSessionEnd() override { SessionEnd::install(previous_); }
  FakeSessionEnd(const FakeSessionEnd&) = delete;
  FakeSessionEnd& operator=(const FakeSessionEnd&) = delete;

  void endTradeSession() override {
    record(QStringLiteral("endTradeSession"));
    if (onTrade) onTrade();
  }
  void endQuoteSession() override {
    record(QStringLiteral("endQuoteSession"));
    if (onQuote) onQuote();
  }

  QStringList calls;
  std::function<void()> onTrade;
  std::function<void()> onQuote;

 private:
  void record(const QString& step) {
    calls << step;
    SeamJournal::append(QStringLiteral("session:") + step);
  }

  SessionEnd* previous_;
};
