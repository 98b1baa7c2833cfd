/*
 * Keeps the page, the total and the size of the window of numbers, and derives the window from
 * them on demand. The button methods work out a target and pass it to set(), which stores and
 * reports it.
 */
#include "widgets/controls/pager_state.h"

#include "widgets/overlay/safe_call.h"

#include <algorithm>

PagerState::PagerState(int pageNum, int totalPages, std::function<void(int)> onPageChanged)
    : pageNum_(std::max(1, pageNum)), onPageChanged_(std::move(onPageChanged)) {
  setTotalPages(totalPages);
}

void PagerState::setTotalPages(int totalPages) {
  totalPages_ = std::max(0, totalPages);
  pagesView_ = std::min(kPagesView, totalPages_);
}

// With 10 pages, page 4 shows 4 to 6 (end 7). Page 9 would run past the last page, so end is 11
// and start() steps back to 8.
int PagerState::end() const { return totalPages_ < pageNum_ + pagesView_ ? totalPages_ + 1 : pageNum_ + pagesView_; }

int PagerState::start() const {
  const int e = end();
  return e == totalPages_ + 1 ? e - pagesView_ : pageNum_;
}

void PagerState::setPageNum(int page) { pageNum_ = std::max(1, page); }

void PagerState::first() { set(1); }
void PagerState::previous() { set(pageNum_ < 2 ? 1 : pageNum_ - 1); }
void PagerState::go(int page) { set(page); }
void PagerState::next() { set(pageNum_ < totalPages_ ? pageNum_ + 1 : totalPages_); }
void PagerState::last() { set(totalPages_); }

void PagerState::set(int page) {
  // With no pages at all the pager still stands on page 1.
  pageNum_ = std::max(1, page);
  safeCall(onPageChanged_, "page change", pageNum_);
}
