#pragma once

#include <QObject>

// Drives the main window's page view: which page shows, jumps without
// animation, and a change signal the page view and the controller follow.
class PageController : public QObject {
  Q_OBJECT
 public:
  explicit PageController(int initialPage = 0, QObject* parent = nullptr) : QObject(parent), page_(initialPage) {}

  int page() const { return page_; }
  // Shows `page`; signals only when the page changes.
  void jumpToPage(int page) {
    if (page == page_) return;
    page_ = page;
    Q_EMIT pageChanged(page_);
  }

 Q_SIGNALS:
  void pageChanged(int page);

 private:
  int page_;
};
