#include "widgets/controls/shown_page_stack.h"

#include <QLayout>

ShownPageStack::ShownPageStack(QWidget* parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

void ShownPageStack::setLeast(QSize least) {
  least_ = least;
  updateGeometry();
}

// The shown page's item answers as the layout would for it alone (its size
// policy and its own minimum and maximum taken into account).
QSize ShownPageStack::sizeHint() const {
  const QLayoutItem* shown = layout()->itemAt(currentIndex());
  return (shown ? shown->sizeHint().grownBy(contentsMargins()) : QStackedWidget::sizeHint()).expandedTo(least_);
}

QSize ShownPageStack::minimumSizeHint() const {
  const QLayoutItem* shown = layout()->itemAt(currentIndex());
  return (shown ? shown->minimumSize().grownBy(contentsMargins()) : QStackedWidget::minimumSizeHint())
      .expandedTo(least_);
}
