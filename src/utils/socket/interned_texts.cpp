/*
 * Turns UTF-8 texts into shared QStrings through a bounded hash table with linear probing. A
 * lookup derives a key, walks the slots from its hash position until a match or a free slot, and
 * on a miss decodes the text and inserts it, growing the table first if needed. Empty and overlong
 * texts bypass the table.
 */
#include "utils/socket/interned_texts.h"

#include <QtGlobal>

#include <cstring>
#include <utility>

InternedTexts::Key InternedTexts::keyOf(std::string_view text) {
  // The first and the last bytes, overlapping when the text is short: with
  // the length they tell apart any two texts of up to 16 bytes.
  Key key;
  key.size = text.size();
  const char* bytes = text.data();
  const size_t size = text.size();
  if (size >= 8) {
    std::memcpy(&key.head, bytes, 8);
    std::memcpy(&key.tail, bytes + size - 8, 8);
  } else if (size >= 4) {
    quint32 head = 0;
    quint32 tail = 0;
    std::memcpy(&head, bytes, 4);
    std::memcpy(&tail, bytes + size - 4, 4);
    key.head = head;
    key.tail = tail;
  } else if (size > 0) {
    // One to three bytes are fully covered by first, middle and last: "ab" packs as a, b, b.
    key.head = quint64(uchar(bytes[0])) | quint64(uchar(bytes[size / 2])) << 8 | quint64(uchar(bytes[size - 1])) << 16;
  }
  return key;
}

size_t InternedTexts::Key::hash() const {
  quint64 mixed = (head * 0x9e3779b97f4a7c15ull) ^ (tail * 0xbf58476d1ce4e5b9ull) ^ quint64(size);
  mixed = (mixed ^ (mixed >> 31)) * 0x94d049bb133111ebull;
  return size_t(mixed ^ (mixed >> 29));
}

const QString& InternedTexts::get(std::string_view utf8) {
  if (utf8.empty()) return none_;
  if (utf8.size() > kMaxLength) {
    uncached_ = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return uncached_;
  }
  const Key key = keyOf(utf8);
  const size_t hash = key.hash();
  const size_t mask = slots_.size() - 1;
  if (!slots_.empty()) {
    for (size_t i = hash & mask; slots_[i].key.size != 0; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.key == key && (key.size <= kKeyedLength || slot.utf8 == utf8)) return slot.text;
    }
  }
  if (used_ >= kMaxEntries) {
    slots_.clear();
    used_ = 0;
  }
  // Staying at most half full guarantees a free slot, without which the probe loops might not end.
  // With 64 slots, the 33rd text doubles the table.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  Slot& slot = freeSlot(hash);
  slot.key = key;
  if (key.size > kKeyedLength) slot.utf8.assign(utf8);
  slot.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  ++used_;
  return slot.text;
}

InternedTexts::Slot& InternedTexts::freeSlot(size_t hash) {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].key.size != 0) i = (i + 1) & mask;
  return slots_[i];
}

void InternedTexts::grow() {
  // Entries are placed afresh, since the longer mask changes their home positions.
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 64 : 2 * slots_.size()));
  for (Slot& entry : old) {
    if (entry.key.size != 0) freeSlot(entry.key.hash()) = std::move(entry);
  }
}
