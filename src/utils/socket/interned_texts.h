#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Texts that repeat from message to message (security codes, exchanges,
// currencies), decoded from UTF-8 once and then shared: QString is implicitly
// shared, so a hit costs no allocation. Bounded: the table starts afresh
// once it holds kMaxEntries texts.
//
// A flood looks up several texts per quote, so the table is open-addressed
// and a code is known by a key of its length and first and last bytes: a hit
// reads one slot and compares three words.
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
  // Texts up to this long are told apart by their key alone.
  static constexpr size_t kKeyedLength = 16;

  struct Key {
    size_t size = 0;  // 0: the slot is free
    quint64 head = 0;
    quint64 tail = 0;
    bool operator==(const Key&) const = default;
    size_t hash() const;
  };
  struct Slot {
    Key key;
    std::string utf8;  // only for texts longer than kKeyedLength
    QString text;
  };

  static Key keyOf(std::string_view text);

  Slot& freeSlot(size_t hash);
  void grow();

  std::vector<Slot> slots_;  // a power of two long, at most half used
  size_t used_ = 0;
  QString uncached_;  // the last text too long to keep
  const QString none_;
};
