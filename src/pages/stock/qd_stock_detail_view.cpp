/*
 * Shows a stock's ticks as a header over a list, with a text that takes the list's place while
 * there are no rows. setTicks passes the ticks to the model and keeps the decimals and the
 * reference price in the view; the delegate fetches each tick from the model by row and formats it
 * with those two values. Every setTicks call ends in restyle, so a changed theme is picked up
 * there too.
 */
#include "pages/stock/qd_stock_detail_view.h"

#include "common/theme_colors.h"
#include "pages/stock/stock_texts.h"
#include "pages/stock/stock_tick_model.h"
#include "pages/stock/stock_view_kit.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
constexpr int kTickFontSize = 13;
constexpr int kTickColumnPadding = 12;
const char* const kHeaderKeys[3] = {"明细", "价位", "现手"};
}  // namespace

// Paints one tick row in the header's three columns.
class StockTickDelegate final : public QStyledItemDelegate {
 public:
  StockTickDelegate(QDStockDetailView* view, StockTickModel* model)
      : QStyledItemDelegate(view), view_(view), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(QDStockDetailView::kWidth, QDStockDetailView::kRowHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const StockDetailInfo* tick = model_->tick(index.row());
    if (!tick) return;
    const StockTexts::TickRow row = StockTexts::tickRow(*tick, view_->decimals_, view_->reference_);
    const ThemeColors& colors = ThemeColors::current();
    const std::array<int, 3> widths = QDStockDetailView::columnWidths(option.rect.width() - 2 * kTickColumnPadding);
    QRect cell = option.rect.adjusted(kTickColumnPadding, 0, -kTickColumnPadding, 0);
    QFont font = painter->font();
    font.setPixelSize(kTickFontSize);
    // The saved state keeps this row's font and pens from leaking into whatever the list paints
    // next with the same painter.
    painter->save();
    painter->setFont(font);
    cell.setWidth(widths[0]);
    painter->setPen(colors.textSecondary);
    painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, row.time);
    // The cell moves by the width of the column just painted, and only then takes the next
    // column's width.
    cell.translate(widths[0], 0);
    cell.setWidth(widths[1]);
    painter->setPen(StockViewKit::toneColor(row.tone, colors));
    painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, row.price);
    cell.translate(widths[1], 0);
    cell.setWidth(widths[2]);
    painter->setPen(colors.textPrimary);
    painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, row.quantity);
    painter->restore();
  }

 private:
  QDStockDetailView* view_;
  StockTickModel* model_;
};

std::array<int, 3> QDStockDetailView::columnWidths(int width) {
  const int a = width * 5 / 13;
  const int b = width * 3 / 13;
  // The last column takes the rounding remainder so that the three always add up to the width: 296
  // gives 113, 68 and 115.
  return {a, b, width - a - b};
}

QDStockDetailView::QDStockDetailView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QDStockDetailView"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  headerBox_ = new QWidget(this);
  headerBox_->setObjectName(QStringLiteral("tickHeader"));
  headerBox_->setFixedHeight(kHeaderHeight);
  auto* row = new QHBoxLayout(headerBox_);
  row->setContentsMargins(kTickColumnPadding, 0, kTickColumnPadding, 0);
  row->setSpacing(0);
  const Qt::Alignment aligns[3] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                   Qt::AlignRight | Qt::AlignVCenter};
  // The same 5 : 3 : 5 as columnWidths, with the same side padding; change them together or the
  // headings drift away from the rows.
  const int stretches[3] = {5, 3, 5};
  for (int i = 0; i < 3; ++i) {
    QLabel* l = StockViewKit::label(headerBox_, kTickFontSize, false, aligns[i]);
    row->addWidget(l, stretches[i]);
    header_.append(l);
  }
  column->addWidget(headerBox_);

  model_ = new StockTickModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("tickList"));
  list_->setModel(model_);
  // The list does not take ownership of a delegate; the view passed as its parent deletes it.
  list_->setItemDelegate(new StockTickDelegate(this, model_));
  // Lets the list measure one row for all, which holds because sizeHint returns the same size for
  // every index.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  column->addWidget(list_, 1);

  empty_ = StockViewKit::label(this, kTickFontSize, false, Qt::AlignCenter);
  empty_->setObjectName(QStringLiteral("tickEmpty"));
  // Same stretch as the list: a hidden widget takes no room in the layout, so whichever of the two
  // is visible fills the space below the header.
  column->addWidget(empty_, 1);

  retranslate();
  // Starts in the empty state and applies the colours for the first time; the texts are set
  // before, as restyle passes on the text each label already has.
  setTicks(nullptr, 0, 0, 2, 0);
}

void QDStockDetailView::setTicks(const std::deque<StockDetailInfo>* ticks, quint64 generation, quint64 pushed,
                                 int decimals, double reference) {
  // Compared before the fields are overwritten. The model is given neither value, so it cannot
  // announce such a change, and the rows on screen need an explicit repaint.
  const bool repaint = decimals != decimals_ || reference != reference_;
  decimals_ = decimals;
  reference_ = reference;
  model_->sync(ticks, generation, pushed);
  const bool empty = model_->rowCount() == 0;
  empty_->setVisible(empty);
  list_->setVisible(!empty);
  if (repaint) list_->viewport()->update();
  restyle();
}

void QDStockDetailView::retranslate() {
  for (int i = 0; i < 3; ++i) header_[i]->setText(Texts::tr(QString::fromUtf8(kHeaderKeys[i])));
  empty_->setText(Texts::tr(QStringLiteral("暂无明细记录")));
}

void QDStockDetailView::restyle() {
  const ThemeColors& colors = ThemeColors::current();
  // The divider colour applied last stands for the whole theme: while it matches, the style sheets
  // are left alone, which keeps frequent setTicks calls cheap. The property is unset at first, so
  // the first call always goes through.
  const QVariant shown = property("qdDivider");
  if (shown.isValid() && shown.value<QColor>() == colors.divider) return;
  setProperty("qdDivider", colors.divider);
  headerBox_->setStyleSheet(PlainStyles::card(headerBox_->objectName(), {.border = colors.divider}));
  for (QLabel* l : header_) StockViewKit::show(l, l->text(), colors.textSecondary);
  StockViewKit::show(empty_, empty_->text(), colors.textMuted);
  list_->setStyleSheet(PlainStyles::textOverParent(colors.textPrimary));
}
