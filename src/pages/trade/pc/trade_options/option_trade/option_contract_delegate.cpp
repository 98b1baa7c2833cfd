/*
 * Draws the contract table's cells and turns mouse releases on the links of the actions column
 * into row signals. Painting, clicking and hovering each work out the font and rectangles afresh
 * from the style option, so no layout is stored between calls. The contract model supplies the
 * column set and the contract behind a row, which decides whether the exercise link is there.
 */
#include "pages/trade/pc/trade_options/option_trade/option_contract_delegate.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "utils/translation/texts.h"
#include "widgets/style/eliding.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

OptionContractDelegate::OptionContractDelegate(const OptionContractModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// Painting, click tests and hover tests all start from this font, so measured widths agree with
// drawn ones. The pixel size is replaced; the family and weight stay the view's.
QFont OptionContractDelegate::cellFont(const QStyleOptionViewItem& option) const {
  using namespace OptionContractColumns;
  QFont font = option.font;
  font.setPixelSize(kFontSize);
  return font;
}

QRect OptionContractDelegate::textBox(const QRect& cell) {
  return cell.adjusted(OptionContractColumns::kPadding, 0, -OptionContractColumns::kPadding, 0);
}

QSize OptionContractDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  using namespace OptionContractColumns;
  return QSize(widthOf(model_->options().set->columns.value(index.column())), kRowHeight);
}

void OptionContractDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  using namespace OptionContractColumns;
  const ThemeColors& colors = ThemeColors::current();
  const QRect cell = option.rect;
  // The view paints its other cells with the same painter, so save and restore keep this cell's
  // font and pen from leaking into them.
  painter->save();
  painter->setFont(cellFont(option));
  painter->fillRect(cell, colors.background);
  painter->setPen(QPen(colors.divider, 0.4));
  painter->drawLine(cell.bottomLeft(), cell.bottomRight());
  const OptionsPositionInfo* contract = model_->contractAt(index.row());
  // A row with no contract behind it takes the text branch even in the actions column.
  if (index.column() == model_->options().set->actions && contract) {
    QFont link = painter->font();
    link.setUnderline(true);
    painter->setFont(link);
    painter->setPen(QColor::fromRgba(FixedColors::kAccentBright));
    const QFontMetrics metrics(link);
    // editorEvent has to work out this flag, the underlined font and both rectangles in the same
    // way, or clicks would miss the drawn links.
    const bool exercise = offersExercise(*contract, model_->options());
    painter->drawText(detailRect(cell, metrics, exercise), Qt::AlignCenter, Texts::tr(QStringLiteral("详情")));
    if (exercise) painter->drawText(exerciseRect(cell, metrics), Qt::AlignCenter, Texts::tr(QStringLiteral("行权")));
  } else {
    const QRect box = textBox(cell);
    const Qt::Alignment align = index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    painter->setPen(colors.textPrimary);
    painter->drawText(box, int(align),
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, box.width()));
  }
  painter->restore();
}

bool OptionContractDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
  using namespace OptionContractColumns;
  if (event->type() != QEvent::MouseButtonRelease || index.column() != model_->options().set->actions) return false;
  const OptionsPositionInfo* contract = model_->contractAt(index.row());
  if (!contract) return false;
  // The mouse position and `option.rect` are both in viewport coordinates, so they compare
  // directly.
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  QFont link = cellFont(option);
  link.setUnderline(true);
  const QFontMetrics metrics(link);
  const bool exercise = offersExercise(*contract, model_->options());
  if (detailRect(option.rect, metrics, exercise).contains(at)) {
    Q_EMIT detailClicked(index.row());
    return true;
  }
  if (exercise && exerciseRect(option.rect, metrics).contains(at)) {
    Q_EMIT exerciseClicked(index.row());
    return true;
  }
  return false;
}

bool OptionContractDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  QString whole;
  if (index.column() != model_->options().set->actions) {
    const QString text = index.data().toString();
    const QFontMetrics metrics(cellFont(option));
    // The text is cut with the same font and width as in paint, so a difference here means the
    // cell shows it shortened. If it fits, or in the actions column, `whole` stays empty.
    if (metrics.elidedText(text, Qt::ElideRight, textBox(option.rect).width()) != text) whole = text;
  }
  Eliding::showWholeText(*event, whole, view->viewport());
  return true;
}
