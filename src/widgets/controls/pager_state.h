#pragma once

#include <functional>

// The page arithmetic of the pager under long lists: which page numbers show
// and where each button leads. Every press sets the page and reports it, even
// when it did not change.
class PagerState {
 public:
  static constexpr int kPagesView = 3;

  PagerState(int pageNum, int totalPages, std::function<void(int)> onPageChanged = {});

  // The list changed size: the page is kept (at least 1) and the number of
  // shown pages starts again from 3.
  void setTotalPages(int totalPages);
  // Stands on `page` (at least 1) without reporting it: the list's owner moved.
  void setPageNum(int page);

  int pageNum() const { return pageNum_; }
  int totalPages() const { return totalPages_; }
  int pagesView() const { return pagesView_; }
  // Numbered buttons shown: start … end − 1.
  int start() const;
  int end() const;

  void first();
  void previous();
  void go(int page);
  void next();
  void last();

 private:
  void set(int page);

  int pageNum_;
  int totalPages_;
  int pagesView_ = kPagesView;
  std::function<void(int)> onPageChanged_;
};
