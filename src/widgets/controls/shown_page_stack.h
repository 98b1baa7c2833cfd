#pragma once

#include <QStackedWidget>

// A stack of pages that asks its layout for the room of the page it shows,
// not of the largest page it holds: a page that fits its window is not
// widened, or scrolled, because a hidden one needs more. When another page
// comes to show, or the shown one's needs change, the layouts around it
// follow.
class ShownPageStack : public QStackedWidget {
 public:
  explicit ShownPageStack(QWidget* parent = nullptr);

  // At least this much, whichever page shows (a list area that keeps a few
  // rows in view).
  void setLeast(QSize least);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QSize least_;
};
