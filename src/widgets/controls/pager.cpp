/*
 * Lays four arrow buttons around a row of page numbers and leaves the page arithmetic to state_. A
 * click calls into state_, which sets the page and calls back pageChanged(); that redraws the
 * numbers and then tells the owner. Changes made by the owner go to state_ directly and are
 * followed by refreshNumbers(), with no report.
 */
#include "widgets/controls/pager.h"

#include "utils/translation/texts.h"
#include "widgets/controls/kept_widgets.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>

#include <algorithm>

Pager::Pager(int pageNum, const QColor& currentTextColor, const QColor& textColor,
             std::function<void(int)> onPageChanged, const QColor& iconColor, int totalPages, QWidget* parent)
    : QWidget(parent),
      currentTextColor_(currentTextColor),
      textColor_(textColor),
      iconColor_(iconColor),
      onPageChanged_(std::move(onPageChanged)),
      state_(pageNum, totalPages, [this](int page) { pageChanged(page); }),
      row_(new QHBoxLayout(this)),
      numbers_(new QHBoxLayout) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  numbers_->setContentsMargins(0, 0, 0, 0);
  numbers_->setSpacing(0);
  // The space is spread between the buttons: a stretch between every two.
  row_->addStretch(1);
  // Each addArrow() call appends to row_, so the order of the calls, with numbers_ added between
  // them, is the order on screen.
  connect(addArrow(PagerButton::Kind::First, "第一页"), &QAbstractButton::clicked, this, [this] { state_.first(); });
  connect(addArrow(PagerButton::Kind::Previous, "前一页"), &QAbstractButton::clicked, this,
          [this] { state_.previous(); });
  numbers_->addStretch(1);
  row_->addLayout(numbers_, 3);
  row_->addStretch(1);
  connect(addArrow(PagerButton::Kind::Next, "后一页"), &QAbstractButton::clicked, this, [this] { state_.next(); });
  connect(addArrow(PagerButton::Kind::Last, "最后页"), &QAbstractButton::clicked, this, [this] { state_.last(); });
  refreshNumbers();
}

// arrows_ and arrowTips_ grow together, and retranslate() pairs them by index. The key is kept as
// a bare pointer, so it must be a string literal or otherwise outlive the pager.
PagerButton* Pager::addArrow(PagerButton::Kind kind, const char* tooltipKey) {
  auto* button = new PagerButton(kind, iconColor_, this);
  button->setToolTip(Texts::tr(QString::fromUtf8(tooltipKey)));
  arrowTips_.append(tooltipKey);
  row_->addWidget(button);
  row_->addStretch(1);
  arrows_.append(button);
  return button;
}

void Pager::setTotalPages(int totalPages) {
  state_.setTotalPages(totalPages);
  refreshNumbers();
}

// The numbers are redrawn first, so the owner's callback already finds the new page in
// shownPages().
void Pager::pageChanged(int page) {
  refreshNumbers();
  safeCall(onPageChanged_, "page change", page);
}

void Pager::setPosition(int page, int totalPages) {
  state_.setTotalPages(totalPages);
  state_.setPageNum(page);
  refreshNumbers();
}

void Pager::setColors(const QColor& currentTextColor, const QColor& textColor, const QColor& iconColor) {
  currentTextColor_ = currentTextColor;
  textColor_ = textColor;
  iconColor_ = iconColor;
  for (PagerButton* arrow : arrows_) arrow->setColor(iconColor_);
  refreshNumbers();
}

void Pager::retranslate() {
  for (int i = 0; i < arrows_.size(); ++i) arrows_[i]->setToolTip(Texts::tr(QString::fromUtf8(arrowTips_[i])));
}

// The count is state_.pagesView(): 0 for no pages, 2 for two pages, 3 from three pages on. Moving
// between pages thus only renumbers the buttons; a new total can add or remove some.
void Pager::refreshNumbers() {
  const int count = std::max(0, state_.end() - state_.start());
  const bool resized = KeptWidgets::fit(numberButtons_, count, [this](qsizetype) {
    // Page 1 is a placeholder that setNumber() below replaces in the same call.
    auto* button = new PagerButton(1, false, textColor_, this);
    // The page is read from the button at click time, since a kept button may have been renumbered
    // after it was made.
    connect(button, &QAbstractButton::clicked, this, [this, button] { state_.go(button->page()); });
    return button;
  });
  if (resized) {
    // The row is laid again only when the number of buttons changed.
    while (QLayoutItem* item = numbers_->takeAt(0)) delete item;
    numbers_->addStretch(1);
    for (PagerButton* button : numberButtons_) {
      numbers_->addWidget(button);
      numbers_->addStretch(1);
    }
  }
  for (int i = 0; i < count; ++i) {
    const int page = state_.start() + i;
    const bool current = page == state_.pageNum();
    numberButtons_[i]->setNumber(page, current, current ? currentTextColor_ : textColor_);
  }
}

QList<int> Pager::shownPages() const {
  QList<int> pages;
  for (const PagerButton* button : numberButtons_) pages.append(button->page());
  return pages;
}

// Null when `page` is not among the numbers shown now.
PagerButton* Pager::numberButton(int page) const {
  for (PagerButton* button : numberButtons_)
    if (button->page() == page) return button;
  return nullptr;
}

PagerButton* Pager::arrow(PagerButton::Kind kind) const {
  for (PagerButton* button : arrows_)
    if (button->kind() == kind) return button;
  return nullptr;
}
