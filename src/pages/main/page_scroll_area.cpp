#include "pages/main/page_scroll_area.h"

#include "widgets/style/thin_scroll_bars.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

// At least `least` less the width of what stands `beside` the area, and as
// large as its page needs.
class PageBody final : public QWidget {
 public:
  PageBody(QSize least, const QWidget* beside) : least_(least), beside_(beside) {}
  QSize minimumSizeHint() const override {
    const QSize own = QWidget::minimumSizeHint();
    return least_.isEmpty() ? own : own.expandedTo(least_ - QSize(beside_->minimumWidth(), 0));
  }

 private:
  QSize least_;
  const QWidget* beside_;
};

}  // namespace

PageScrollArea::PageScrollArea(QSize least, const QWidget* beside, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("mainBodyScroll"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  auto* body = new PageBody(least, beside);
  body->setObjectName(QStringLiteral("mainBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  setWidget(body);
  ThinScrollBars::apply(this);
  // The page's ground shows through.
  viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
}

void PageScrollArea::setPage(QWidget* page) {
  QWidget* before = page_;
  page_ = page;
  widget()->layout()->addWidget(page);
  page->show();
  if (!before) return;
  widget()->layout()->removeWidget(before);
  before->hide();
  before->deleteLater();
}

bool PageScrollArea::focusNextPrevChild(bool next) {
  // Qt hands the focus on this way while the widget holding it hides.
  const QWidget* holder = QApplication::focusWidget();
  if (holder && !holder->isVisible()) return QWidget::focusNextPrevChild(next);
  return QScrollArea::focusNextPrevChild(next);
}
