/*
 * Paints a quote list straight from its model and hands presses and list keys to callbacks instead
 * of acting on them. A paint asks the model for the cells of the visible rows, draws their elided
 * texts from a cache of layouts, then drops layouts far outside the view. The vertical scrollbar's
 * value is the one source of the offset, and its changes come back as a repaint and a scrolled
 * callback. Model signals throw away stale layouts, while flash frames only repaint.
 */
#include "pages/market/market_list_view.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/market/list_pointer.h"
#include "pages/market/market_metrics.h"
#include "pages/market/quote_table_model.h"
#include "utils/translation/texts.h"
#include "widgets/market/text_change_animation.h"
#include "widgets/style/eliding.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>

namespace MarketM = MarketMetrics;
namespace MarketC = MarketColumns;

namespace {

bool isListKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F5;
}

}  // namespace

MarketListView::MarketListView(QuoteTableModel* model, TextChangeAnimation* flash, QScrollBar* horizontal,
                               QuoteListInput input, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), input_(std::move(input)), flash_(flash), horizontal_(horizontal) {
  setObjectName(QStringLiteral("marketList"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the viewport before a paint, so paintEvent has to fill the exposed area
  // itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  cellFont_ = font();
  cellFont_.setPixelSize(MarketM::kCellFontSize);
  badgeFont_ = font();
  badgeFont_.setPixelSize(MarketM::kBadgeFontSize);
  // Long names are cut to their column; the whole name shows on hover.
  Eliding::mark(this);

  animation_.setDuration(MarketM::kScrollMs);
  animation_.setEasingCurve(ListPointer::scrollCurve());
  // Steps are rounded because the scrollbar holds whole pixels; setting it leads to
  // scrollContentsBy just as a drag of the bar does.
  connect(&animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { verticalScrollBar()->setValue(qRound(v.toDouble())); });

  connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    // Only the changed rows lose their layouts. The loop ends early once the cache is empty, which
    // matters when a change spans a long list.
    for (int row = from.row(); row <= to.row() && !laid_.isEmpty(); ++row) laid_.remove(row);
    viewport()->update();
  });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // After a reset a row number may stand for another stock, so no layout can be kept, and the
    // scroll range has to follow the new row count.
    laid_.clear();
    updateRange();
    viewport()->update();
  });
  connect(flash_, &TextChangeAnimation::frame, viewport(), qOverload<>(&QWidget::update));
  connect(horizontal_, &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
  updateRange();
}

double MarketListView::offset() const { return verticalScrollBar()->value(); }

int MarketListView::rowAt(double y) const {
  // floor, unlike truncation, sends a position just above row 0 to -1 and not to row 0. With a
  // pitch of 36.8, offset 100 and y 10 give 110 / 36.8 = 2.99, so row 2.
  const int row = int(std::floor((y + offset()) / MarketM::kRowPitch));
  return row >= 0 && row < model_->rowCount() ? row : -1;
}

double MarketListView::rowTop(int row) const { return row * MarketM::kRowPitch - offset(); }

std::pair<int, int> MarketListView::visibleRows() const {
  const int n = model_->rowCount();
  if (n == 0) return {0, -1};
  const int first = qBound(0, int(std::floor(offset() / MarketM::kRowPitch)), n - 1);
  // ceil minus 1 leaves out a row that would begin exactly at the bottom edge. At a pitch of 36.8,
  // height 368 and offset 10 give 378 / 36.8 = 10.27, so 11 - 1 = 10 is the last row in a long
  // enough list.
  const int last = qBound(0, int(std::ceil((offset() + viewport()->height()) / MarketM::kRowPitch)) - 1, n - 1);
  return {first, last};
}

void MarketListView::scrollToOffset(double target, bool animated) {
  // A running animation would go on writing its own values over a jump, so it stops first.
  animation_.stop();
  target = qBound(0.0, target, double(verticalScrollBar()->maximum()));
  if (!animated) {
    verticalScrollBar()->setValue(qRound(target));
    return;
  }
  animation_.setStartValue(offset());
  animation_.setEndValue(target);
  animation_.start();
}

void MarketListView::updateRange() {
  const int h = viewport()->height();
  // Rounded up so that the last row can be scrolled fully into view: 11 rows of 36.8 make 404.8,
  // hence 405, and a height of 300 leaves a maximum of 105.
  const int content = int(std::ceil(model_->rowCount() * MarketM::kRowPitch));
  verticalScrollBar()->setRange(0, qMax(0, content - h));
  verticalScrollBar()->setPageStep(h);
  verticalScrollBar()->setSingleStep(int(std::ceil(MarketM::kRowPitch)));
  // This also runs from the constructor and after a model reset, so the callback must cope with
  // repeated heights and with a view still being built.
  if (input_.heightChanged) input_.heightChanged(h);
}

void MarketListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateRange();
}

void MarketListView::scrollContentsBy(int, int dy) {
  viewport()->update();
  if (dy != 0 && input_.scrolled) input_.scrolled(offset());
}

void MarketListView::forgetLaid(int first, int last) {
  for (auto it = laid_.begin(); it != laid_.end();) {
    if (it.key() < first || it.key() > last)
      it = laid_.erase(it);
    else
      ++it;
  }
  model_->retain(first, last);
}

QString MarketListView::cutTextAt(QPoint pos) {
  const int row = rowAt(pos.y());
  if (row < 0) return {};
  const MarketRowCells& cells = model_->cells(row);
  // Adding the horizontal offset turns the viewport position into one within the whole table.
  // hasLimits decides which columns are shown and so where the others lie.
  const int column = MarketC::columnAt(pos.x() + horizontal_->value(), cells.hasLimits);
  if (column < 0) return {};
  const QString& whole = cells.cells[size_t(column)].text;
  // The comparison uses the text really laid out, so a text that fits yields empty. A row not yet
  // in the cache is laid out here.
  return laid(row, cells).texts[size_t(column)].text() == whole ? QString() : whole;
}

bool MarketListView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  Eliding::showWholeText(*help, cutTextAt(help->pos()), viewport());
  return true;
}

// The result refers into the hash and holds only until the next insert or removal, so finish with
// it before laying out another row.
const MarketListView::LaidRow& MarketListView::laid(int row, const MarketRowCells& cells) {
  auto it = laid_.find(row);
  if (it != laid_.end()) return *it;
  LaidRow r;
  const QFontMetrics metrics(cellFont_);
  for (int c = 0; c < MarketC::kCount; ++c) {
    int room = MarketC::width(c) - MarketM::kCellInset;
    if (c == MarketC::kName) room = cells.pool ? MarketM::kPoolNameMaxWidth : MarketM::kNameMaxWidth;
    QStaticText& text = r.texts[size_t(c)];
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.setText(metrics.elidedText(cells.cells[size_t(c)].text, Qt::ElideRight, room));
    text.prepare(QTransform(), cellFont_);
  }
  return *laid_.insert(row, std::move(r));
}

QColor MarketListView::toneColor(const ThemeColors& colors, MarketRowCells::Tone tone) {
  switch (tone) {
    case MarketRowCells::Tone::Up: return colors.rise;
    case MarketRowCells::Tone::Down: return colors.fall;
    case MarketRowCells::Tone::Code: return colors.quoteName;
    case MarketRowCells::Tone::Primary: break;
  }
  return colors.textPrimary;
}

void MarketListView::paintRow(QPainter& painter, const ThemeColors& colors, int row, double top, int hOffset) {
  const MarketRowCells& cells = model_->cells(row);
  const LaidRow& texts = laid(row, cells);
  const double width = viewport()->width();
  painter.fillRect(QRectF(0, top, width, MarketM::kRowPitch),
                   cells.selected ? colors.quoteRowSelected : colors.background);
  const QColor border = cells.selected ? colors.quoteRowSelectedBorder : colors.rowBorder;
  painter.fillRect(QRectF(0, top, width, MarketM::kRowBorder), border);
  painter.fillRect(QRectF(0, top + MarketM::kRowPitch - MarketM::kRowBorder, width, MarketM::kRowBorder), border);

  const double cellTop = top + MarketM::kRowBorder;
  const QString code = model_->codeOf(row);
  painter.setFont(cellFont_);
  // x is in viewport coordinates and starts left of the view when scrolled sideways. It advances
  // before the visibility test, so cells outside the view still take their width, while columns
  // not shown take none.
  double x = -hOffset;
  for (int c = 0; c < MarketC::kCount; ++c) {
    if (!MarketC::shown(c, cells.hasLimits)) continue;
    const MarketC::Definition& column = MarketC::kTable[size_t(c)];
    const QRectF cell(x, cellTop, MarketC::width(c), MarketM::kCellHeight);
    x += cell.width();
    if (cell.right() < 0 || cell.left() > width) continue;
    const MarketRowCells::Cell& content = cells.cells[size_t(c)];
    const QColor color = toneColor(colors, content.tone);
    if (c != MarketC::kName) {
      // Flashes are looked up by code and column, not by row number. The band goes down before the
      // text, which would otherwise be covered.
      const double t = flash_->value(code, c);
      if (t > 0)
        TextChangeAnimation::paintBand(painter, cell, t,
                                       TextChangeAnimation::highlight(color, FixedColors::kRise, FixedColors::kFall));
    }
    const QStaticText& text = texts.texts[size_t(c)];
    const QSizeF size = text.size();
    double left = cell.left() + MarketM::kCellInset;
    if (column.alignment & Qt::AlignRight)
      left = cell.right() - MarketM::kCellInset - size.width();
    else if (column.alignment & Qt::AlignHCenter)
      left = cell.left() + (cell.width() - MarketM::kCellInset - size.width()) / 2;
    const double textTop = cellTop + (MarketM::kCellHeight - size.height()) / 2;
    painter.setPen(color);
    painter.drawStaticText(QPointF(left, textTop), text);
    if (c == MarketC::kName && cells.pool) {
      const QRectF badge(left + size.width() + MarketM::kBadgeGap,
                         cellTop + (MarketM::kCellHeight - MarketM::kBadgeSize) / 2.0, MarketM::kBadgeSize,
                         MarketM::kBadgeSize);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgba(FixedColors::kAccent));
      painter.drawRoundedRect(badge, MarketM::kBadgeRadius, MarketM::kBadgeRadius);
      // The same painter draws the cells and rows that follow. Left on, antialiasing would blur
      // the edges of row fills at fractional tops; the cell font is put back below because only
      // the badge uses the smaller one.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setFont(badgeFont_);
      painter.setPen(QColor::fromRgba(FixedColors::kTextOnBadge));
      painter.drawText(badge, Qt::AlignCenter, Texts::tr(QStringLiteral("池")));
      painter.setFont(cellFont_);
    }
  }
}

void MarketListView::paintEvent(QPaintEvent* event) {
  ++paints_;
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(viewport());
  painter.fillRect(event->rect(), colors.background);
  const auto [first, last] = visibleRows();
  const int extent = int(std::ceil(MarketM::kCacheExtent / MarketM::kRowPitch));
  if (last >= first) {
    const int hOffset = horizontal_->value();
    for (int row = first; row <= last; ++row) {
      const double top = rowTop(row);
      // A partial update skips rows outside the exposed area. The 1 is there because QRect's
      // bottom is the last pixel inside, not the edge after it.
      if (top > event->rect().bottom() + 1 || top + MarketM::kRowPitch < event->rect().top()) continue;
      paintRow(painter, colors, row, top, hOffset);
    }
  }
  // Done after the rows are drawn, this keeps the cache to the neighbourhood of the view however
  // far the user scrolls.
  forgetLaid(first - extent, last + extent);
}

void MarketListView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (input_.pointerDown) input_.pointerDown(event->scenePosition());
  event->accept();
}

void MarketListView::mouseMoveEvent(QMouseEvent* event) {
  if (input_.pointerMove && (event->buttons() & Qt::LeftButton)) input_.pointerMove(event->scenePosition());
  event->accept();
}

void MarketListView::mouseReleaseEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().y());
  if (input_.pointerUp && row >= 0) input_.pointerUp(row);
  event->accept();
}

// The controller times double clicks itself, from releases.
void MarketListView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void MarketListView::keyPressEvent(QKeyEvent* event) {
  if (!isListKey(event->key())) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (input_.keyDown) input_.keyDown(event->key(), event->isAutoRepeat());
  // Accepted even when the callback is unset or declines the key, so the scroll area does not also
  // move by a line.
  event->accept();
}

void MarketListView::wheelEvent(QWheelEvent* event) {
  // Shift turns a plain wheel into sideways scrolling. An event with any horizontal part goes
  // wholly to the shared scrollbar, so one event moves one axis.
  const bool sideways = event->angleDelta().x() != 0 || (event->modifiers() & Qt::ShiftModifier);
  if (sideways) {
    QApplication::sendEvent(horizontal_, event);
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}
