#pragma once

#include <QString>

#include <string>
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

  QString get(const std::string& utf8);
  size_t size() const { return texts_.size(); }

 private:
  std::unordered_map<std::string, QString> texts_;
};
