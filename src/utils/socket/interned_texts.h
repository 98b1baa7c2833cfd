#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Texts that repeat from message to message (security codes, exchanges,
// currencies), decoded from UTF-8 once and then shared: QString is implicitly
// shared, so a hit costs no allocation. Bounded: the table starts afresh
// once it holds kMaxEntries texts.
//
// A flood looks up two codes per quote, so the table is open-addressed: a
// hit reads one slot (hash, text and its decoded form side by side).
class InternedTexts {
 public:
  static constexpr size_t kMaxEntries = 16384;
  // Longer texts are no codes: decoded each time, never kept.
  static constexpr size_t kMaxLength = 64;

  // The decoded text; the reference holds until the next call (copy it to
  // keep it). A hit takes no reference count: a record that already holds
  // the text keeps it without touching the count.
  const QString& get(std::string_view utf8);
  size_t size() const { return used_; }

 private:
  struct Slot {
    size_t hash = 0;
    std::string utf8;  // empty: the slot is free
    QString text;
  };

  Slot& freeSlot(size_t hash);
  void grow();

  std::vector<Slot> slots_;  // a power of two long, at most half used
  size_t used_ = 0;
  QString uncached_;  // the last text too long to keep
  const QString none_;
};
