#include "utils/socket/interned_texts.h"

QString InternedTexts::get(std::string_view utf8) {
  if (utf8.empty()) return {};
  if (utf8.size() > kMaxLength) return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  const auto found = texts_.find(utf8);
  if (found != texts_.end()) return found->second;
  if (texts_.size() >= kMaxEntries) texts_.clear();
  QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  texts_.emplace(utf8, text);
  return text;
}
