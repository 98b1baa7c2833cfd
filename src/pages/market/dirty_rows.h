#pragma once

#include <cstddef>
#include <vector>

// The rows of a list changed since a view last took them, each once, in the
// order of their first change.
class DirtyRows {
 public:
  // Forgets every mark; rows [0, count) may be marked from now on.
  void reset(int count) {
    rows_.clear();
    marked_.assign(std::size_t(count > 0 ? count : 0), false);
  }
  // Notes a changed row; answers true when it is the first since the last take.
  bool mark(int row) {
    if (row < 0 || std::size_t(row) >= marked_.size() || marked_[std::size_t(row)]) return false;
    marked_[std::size_t(row)] = true;
    rows_.push_back(row);
    return rows_.size() == 1;
  }
  // The changed rows in order of first change; empties the set.
  std::vector<int> take() {
    std::vector<int> taken;
    taken.swap(rows_);
    for (int row : taken) marked_[std::size_t(row)] = false;
    return taken;
  }
  bool isEmpty() const { return rows_.empty(); }

 private:
  std::vector<int> rows_;
  std::vector<bool> marked_;
};
