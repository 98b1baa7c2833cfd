/*
 * Paints an order row and answers its clicks and hovers without child widgets. Painting, click
 * testing and tooltips look the order up in the model by row and compute the cells anew from the
 * row's rectangle, so they must keep to the same geometry and fonts. A click on a link leaves as a
 * signal with the order or its id; the delegate itself changes no order.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_delegate.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"
#include "pages/trade/pc/trade_options/widget/option_cell_text.h"
#include "utils/translation/texts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

OptionOrderDelegate::OptionOrderDelegate(const OptionOrderModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QSize OptionOrderDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), OptionOrderColumns::kRowHeight);
}

// The base's size is overwritten, so paint, which passes the cell font, and editorEvent, which
// passes the view's font, get links of the same width.
QFont OptionOrderDelegate::linkFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(OptionOrderColumns::titleFontSize());
  font.setUnderline(true);
  return font;
}

void OptionOrderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const UnderlyingOrderInfo* order = model_->orderAt(index.row());
  if (!order) return;
  const ThemeColors& colors = ThemeColors::current();
  const QRect row = option.rect;
  // The view uses one painter for its rows, so the pen and font set here must be undone at the
  // end.
  painter->save();
  painter->fillRect(row, colors.background);
  painter->setPen(QPen(colors.divider, 0.4));
  painter->drawLine(row.bottomLeft(), row.bottomRight());
  QFont font = option.font;
  font.setPixelSize(OptionOrderColumns::kCellFontSize);
  painter->setFont(font);
  painter->setPen(colors.textPrimary);
  const QList<QRect> cells = OptionOrderColumns::cellRects(row);
  const QStringList texts = OptionOrderColumns::cellTexts(*order);
  // Stops before the actions cell, whose text is blank; the links are drawn there below.
  for (int i = 0; i < OptionOrderColumns::kActions; ++i) {
    OptionCellText::draw(painter, OptionOrderColumns::cellBox(cells[i]), i == 0 ? Qt::AlignLeft : Qt::AlignHCenter,
                         texts[i]);
  }
  const QFont links = linkFont(font);
  painter->setFont(links);
  painter->setPen(QColor::fromRgba(FixedColors::kAccentBright));
  // This flag also moves "详情", which is centred alone or as part of a pair, so click testing has
  // to use it too.
  const bool changeable = order->changeable();
  painter->drawText(OptionOrderColumns::detailRect(cells[OptionOrderColumns::kActions], links, changeable),
                    Qt::AlignCenter, Texts::tr(QStringLiteral("详情")));
  if (changeable)
    painter->drawText(OptionOrderColumns::revokeRect(cells[OptionOrderColumns::kActions], links), Qt::AlignCenter,
                      Texts::tr(QStringLiteral("撤销")));
  painter->restore();
}

bool OptionOrderDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const UnderlyingOrderInfo* order = model_->orderAt(index.row());
  if (!order) return false;
  // The mouse position and option.rect are both in the viewport's coordinates and can be compared
  // directly.
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  const QRect actions = OptionOrderColumns::cellRects(option.rect)[OptionOrderColumns::kActions];
  const QFont links = linkFont(option.font);
  const bool changeable = order->changeable();
  if (OptionOrderColumns::detailRect(actions, links, changeable).contains(at)) {
    const UnderlyingOrderInfo copy = *order;  // the page may be replaced meanwhile
    Q_EMIT detailClicked(copy);
    return true;
  }
  // Without the flag, the blank space beside a lone "详情" would react as "撤销".
  if (changeable && OptionOrderColumns::revokeRect(actions, links).contains(at)) {
    Q_EMIT revokeClicked(order->id.value_or(0));
    return true;
  }
  return false;
}

bool OptionOrderDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  // The whole text of a cell shown cut.
  if (const UnderlyingOrderInfo* order = model_->orderAt(index.row())) {
    QFont font = option.font;
    // Must be the size paint uses, or the fit would be judged for a different text width than the
    // one drawn.
    font.setPixelSize(OptionOrderColumns::kCellFontSize);
    const QFontMetrics metrics(font);
    const QList<QRect> cells = OptionOrderColumns::cellRects(option.rect);
    const QStringList texts = OptionOrderColumns::cellTexts(*order);
    for (int i = 0; i < OptionOrderColumns::kActions; ++i) {
      const QRect box = OptionOrderColumns::cellBox(cells[i]);
      // The pointer may be anywhere in the cell, padding included, but the fit is measured in the
      // narrower text box. A text that fits on one or two lines gets no tooltip.
      if (cells[i].contains(event->pos()) && OptionCellText::fit(metrics, box, texts[i]) == OptionCellText::Fit::kCut) {
        // QToolTip renders text that looks like markup as rich text; the conversion shows such
        // characters literally.
        QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(texts[i]), view);
        return true;
      }
    }
  }
  // Reached over a text shown whole, over the links or without an order: a tooltip left from
  // another cell goes away, and returning true keeps the base class from showing its own.
  QToolTip::hideText();
  return true;
}
