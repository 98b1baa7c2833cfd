#pragma once

#include <QScrollArea>
#include <QSize>

// What scrolls one page of the main window where the window is too small
// for it. Each page has its own, so each keeps the place the customer left
// it at while other pages show; a place that no longer exists (the window
// grew, the page shrank) comes back as the nearest that does.
//
// Like any scroll area it brings the widget the customer moves the focus to
// with Tab into view. Not so when the focus passes on because the widget
// holding it was hidden (the page itself, as another page comes to show, or
// a part of it folding away): Qt hands such a focus on through this area,
// which would scroll to the last widget of the page that held it, and the
// page would come back away from where it was left.
class PageScrollArea final : public QScrollArea {
 public:
  // `least`: the size the page keeps at the least, less the width of what
  // stands `beside` the area (which follows the language); empty: the
  // page's own minimum.
  PageScrollArea(QSize least, const QWidget* beside, QWidget* parent = nullptr);

  // Shows `page` in place of the one shown so far, which is deleted later.
  void setPage(QWidget* page);
  QWidget* page() const { return page_; }

 protected:
  bool focusNextPrevChild(bool next) override;

 private:
  QWidget* page_ = nullptr;
};
