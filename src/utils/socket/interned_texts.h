#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Texts that repeat from message to message (security codes, exchanges,
// currencies), decoded from UTF-8 once and then shared: QString is implicitly
// shared, so a hit costs no allocation. Bounded: the table starts afresh
// once it holds kMaxEntries texts.
class InternedTexts {
 public:
  static constexpr size_t kMaxEntries = 16384;
  // Longer texts are no codes: decoded each time, never kept.
  static constexpr size_t kMaxLength = 64;

  QString get(std::string_view utf8);
  size_t size() const { return texts_.size(); }

 private:
  // Looked up by a view into the received bytes: a hit makes no string.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, QString, ViewHash, std::equal_to<>> texts_;
};
