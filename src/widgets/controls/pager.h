#pragma once

#include "widgets/controls/pager_button.h"
#include "widgets/controls/pager_state.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

// The page bar under paged lists: first, previous, up to three page numbers,
// next and last, spread over one row. Every press moves the page, redraws the
// bar and then calls `onPageChanged`, also when the page stayed the same. The
// buttons are kept: a press renumbers them in place.
class Pager final : public QWidget {
 public:
  Pager(int pageNum, const QColor& currentTextColor, const QColor& textColor, std::function<void(int)> onPageChanged,
        const QColor& iconColor, int totalPages, QWidget* parent = nullptr);

  // The list changed size: keeps the page and starts again from three numbers.
  void setTotalPages(int totalPages);
  // The list's owner moved to `page` of `totalPages`: shown without a report.
  void setPosition(int page, int totalPages);
  // New colours (a theme switch).
  void setColors(const QColor& currentTextColor, const QColor& textColor, const QColor& iconColor);
  // The arrows' tooltips in the current language.
  void retranslate();

  int pageNum() const { return state_.pageNum(); }
  const PagerState& state() const { return state_; }
  // The page numbers shown now, in order.
  QList<int> shownPages() const;
  PagerButton* numberButton(int page) const;
  PagerButton* arrow(PagerButton::Kind kind) const;

 private:
  void pageChanged(int page);
  void refreshNumbers();
  PagerButton* addArrow(PagerButton::Kind kind, const char* tooltipKey);

  QColor currentTextColor_;
  QColor textColor_;
  QColor iconColor_;
  std::function<void(int)> onPageChanged_;
  PagerState state_;
  QHBoxLayout* row_;
  QHBoxLayout* numbers_;
  QList<PagerButton*> arrows_;
  QList<const char*> arrowTips_;
  QList<PagerButton*> numberButtons_;
};
