#include "widgets/controls/pager.h"

#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>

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
  connect(addArrow(PagerButton::Kind::First, "第一页"), &QAbstractButton::clicked, this, [this] { state_.first(); });
  connect(addArrow(PagerButton::Kind::Previous, "前一页"), &QAbstractButton::clicked, this,
          [this] { state_.previous(); });
  row_->addLayout(numbers_, 3);
  row_->addStretch(1);
  connect(addArrow(PagerButton::Kind::Next, "后一页"), &QAbstractButton::clicked, this, [this] { state_.next(); });
  connect(addArrow(PagerButton::Kind::Last, "最后页"), &QAbstractButton::clicked, this, [this] { state_.last(); });
  rebuildNumbers();
}

PagerButton* Pager::addArrow(PagerButton::Kind kind, const char* tooltipKey) {
  auto* button = new PagerButton(kind, iconColor_, this);
  button->setToolTip(Texts::tr(QString::fromUtf8(tooltipKey)));
  row_->addWidget(button);
  row_->addStretch(1);
  arrows_.append(button);
  return button;
}

void Pager::setTotalPages(int totalPages) {
  state_.setTotalPages(totalPages);
  rebuildNumbers();
}

void Pager::pageChanged(int page) {
  rebuildNumbers();
  safeCall(onPageChanged_, "page change", page);
}

void Pager::rebuildNumbers() {
  // The pressed number may be among the old buttons: let them go once its
  // click handler has returned.
  for (PagerButton* old : numberButtons_) {
    old->hide();
    old->deleteLater();
  }
  numberButtons_.clear();
  while (QLayoutItem* item = numbers_->takeAt(0)) delete item;
  numbers_->addStretch(1);
  for (int page = state_.start(); page < state_.end(); ++page) {
    const bool current = page == state_.pageNum();
    auto* button = new PagerButton(page, current, current ? currentTextColor_ : textColor_, this);
    connect(button, &QAbstractButton::clicked, this, [this, page] { state_.go(page); });
    numbers_->addWidget(button);
    numbers_->addStretch(1);
    numberButtons_.append(button);
  }
}

QList<int> Pager::shownPages() const {
  QList<int> pages;
  for (const PagerButton* button : numberButtons_) pages.append(button->page());
  return pages;
}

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
