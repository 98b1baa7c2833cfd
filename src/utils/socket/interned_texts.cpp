#include "utils/socket/interned_texts.h"

#include <QtGlobal>

#include <cstring>
#include <utility>

namespace {

// A hash of a short text, eight bytes at a time: codes are about a dozen
// bytes, where a general-purpose string hash spends most of its time on set-up.
size_t shortTextHash(std::string_view text) {
  constexpr quint64 kMix = 0xbf58476d1ce4e5b9ull;
  quint64 hash = 0x9e3779b97f4a7c15ull ^ text.size();
  size_t at = 0;
  for (; text.size() - at >= 8; at += 8) {
    quint64 word = 0;
    std::memcpy(&word, text.data() + at, 8);
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 31;
  }
  if (at < text.size()) {
    quint64 word = 0;
    for (size_t i = at; i < text.size(); ++i) word |= quint64(uchar(text[i])) << (8 * (i - at));
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 31;
  }
  hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
  return size_t(hash ^ (hash >> 31));
}

}  // namespace

const QString& InternedTexts::get(std::string_view utf8) {
  if (utf8.empty()) return none_;
  if (utf8.size() > kMaxLength) {
    uncached_ = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return uncached_;
  }
  const size_t hash = shortTextHash(utf8);
  const size_t mask = slots_.size() - 1;
  if (!slots_.empty()) {
    for (size_t i = hash & mask; !slots_[i].utf8.empty(); i = (i + 1) & mask) {
      if (slots_[i].hash == hash && slots_[i].utf8 == utf8) return slots_[i].text;
    }
  }
  if (used_ >= kMaxEntries) {
    slots_.clear();
    used_ = 0;
  }
  if ((used_ + 1) * 2 > slots_.size()) grow();
  Slot& slot = freeSlot(hash);
  slot.hash = hash;
  slot.utf8.assign(utf8);
  slot.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  ++used_;
  return slot.text;
}

InternedTexts::Slot& InternedTexts::freeSlot(size_t hash) {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (!slots_[i].utf8.empty()) i = (i + 1) & mask;
  return slots_[i];
}

void InternedTexts::grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 64 : 2 * slots_.size()));
  for (Slot& entry : old) {
    if (!entry.utf8.empty()) freeSlot(entry.hash) = std::move(entry);
  }
}
