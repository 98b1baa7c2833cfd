#include "utils/socket/interned_texts.h"

#include <functional>
#include <utility>

QString InternedTexts::get(std::string_view utf8) {
  if (utf8.empty()) return {};
  if (utf8.size() > kMaxLength) return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  const size_t hash = std::hash<std::string_view>{}(utf8);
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
