/*
 * Draws the rows of the inquiry list and handles mouse releases and hovering over them. Each
 * handler asks the model for the kind of row and takes the cells from inquiryCells or itemCells,
 * so painting, clicks and tool tips work on the same rectangles. Clicks leave as signals, and the
 * delegate changes no data itself. A condition that decides whether a link is drawn has to be
 * repeated where its click is tested.
 */
#include "pages/trade/pc/trade_options/option_query/option_query_delegate.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"
#include "pages/trade/pc/trade_options/option_query/option_query_model.h"
#include "pages/trade/pc/trade_options/widget/option_cell_text.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QToolTip>

namespace {

// Drawing and the test for cut texts both use this box. It is narrowed at the sides only: a cell
// of 100 pixels leaves 92 for its text.
QRect cellBox(const QRect& cell) {
  return cell.adjusted(OptionQueryDelegate::kCellPadding, 0, -OptionQueryDelegate::kCellPadding, 0);
}

void drawCell(QPainter* painter, const QRect& cell, const QString& text, const QColor& color) {
  painter->setPen(color);
  OptionCellText::draw(painter, cellBox(cell), Qt::AlignLeft, text);
}

}  // namespace

OptionQueryDelegate::OptionQueryDelegate(const OptionQueryModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// Hands the given width back, so the hint in effect only fixes the row height.
QSize OptionQueryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  using namespace OptionQueryColumns;
  return QSize(option.rect.width(), kRowHeight);
}

void OptionQueryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  using namespace OptionQueryColumns;
  const ThemeColors& colors = ThemeColors::current();
  const QColor link = QColor::fromRgba(FixedColors::kLink);
  const QRect row = option.rect;
  const OptionQueryModel::Kind kind = model_->kindOf(index);
  // Font and pen are changed below; the matching restore keeps them from reaching the next row, so
  // no path may return between the two.
  painter->save();
  QFont font = option.font;
  font.setPixelSize(kFontSize);
  painter->setFont(font);
  painter->fillRect(row, colors.background);
  // The shade starts after the leading blank, which keeps the list background and makes items look
  // indented under their enquiry.
  if (kind != OptionQueryModel::kInquiry) painter->fillRect(row.adjusted(kItemLeading, 0, 0, 0), colors.surface);
  painter->setPen(colors.divider);
  painter->drawLine(row.bottomLeft(), row.bottomRight());

  if (kind == OptionQueryModel::kInquiry) {
    const InquiryRow inquiry = model_->inquiryAt(index);
    // Without a record the row shows only its background and divider.
    if (inquiry) {
      const QList<QRect> cells = inquiryCells(row);
      const QStringList texts = inquiryTexts(*inquiry);
      // Covers columns 1 to 10. The arrow and the actions are not plain texts, and the remark is
      // drawn below by drawCut, which does not wrap it.
      for (int i = 1; i < kInquiryActions; ++i) {
        if (i != kInquiryRemark) drawCell(painter, cells[i], texts[i], colors.textPrimary);
      }
      // The remark stays on one line, cut; it shows whole on hover.
      painter->setPen(colors.textPrimary);
      OptionCellText::drawCut(painter, cellBox(cells[kInquiryRemark]), Qt::AlignLeft, texts[kInquiryRemark]);
      const QPixmap arrow(
          FileUtil::assetPath(inquiry->isExpand ? QStringLiteral("assets/pc/images/quotationlist_icon_retract.png")
                                                : QStringLiteral("assets/pc/images/quotationlist_icon_dropdown.png")));
      const QRect arrowCell = cells[kInquiryArrow];
      painter->drawPixmap(QRect(arrowCell.center().x() - kArrowIcon / 2, arrowCell.center().y() - kArrowIcon / 2,
                                kArrowIcon, kArrowIcon),
                          arrow);
      drawCell(painter, reEnquiryRect(cells[kInquiryActions]), Texts::tr(QStringLiteral("重新询价")), link);
      if (offersRefresh(*inquiry))
        drawCell(painter, refreshRect(cells[kInquiryActions]), Texts::tr(QStringLiteral("刷新")), link);
    }
  } else {
    const QList<QRect> cells = itemCells(row);
    if (kind == OptionQueryModel::kItemHeader) {
      for (int i = 0; i < cells.size(); ++i)
        drawCell(painter, cells[i], Texts::tr(QString::fromUtf8(itemColumns()[i].titleKey)), colors.textColumnTitle);
    } else if (const InquiryInfo* item = model_->itemAt(index)) {
      const QStringList texts = itemTexts(*item);
      // Stops before the action column, whose text is empty; its link appears only for an item
      // with isOrder 1.
      for (int i = 0; i < kItemAction; ++i) drawCell(painter, cells[i], texts[i], colors.textPrimary);
      if (item->isOrder == 1) drawCell(painter, cells[kItemAction], Texts::tr(QStringLiteral("下单")), link);
    }
  }
  painter->restore();
}

// Returns true only when a signal was sent; presses, other events and releases beside the links
// give false.
bool OptionQueryDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  using namespace OptionQueryColumns;
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  const OptionQueryModel::Kind kind = model_->kindOf(index);
  if (kind == OptionQueryModel::kInquiry) {
    // Holds a share of the row, so it stays alive through the signals below even if a slot makes
    // the model replace its rows.
    const InquiryRow inquiry = model_->inquiryAt(index);
    if (!inquiry) return false;
    const QList<QRect> cells = inquiryCells(option.rect);
    if (cells[kInquiryArrow].contains(at)) {
      Q_EMIT expandClicked(inquiry);
      return true;
    }
    if (reEnquiryRect(cells[kInquiryActions]).contains(at)) {
      Q_EMIT reEnquiryClicked(inquiry);
      return true;
    }
    // The same condition as in paint: without it, the empty part of the cell would react for an
    // enquiry that shows no refresh link.
    if (offersRefresh(*inquiry) && refreshRect(cells[kInquiryActions]).contains(at)) {
      Q_EMIT refreshClicked(inquiry);
      return true;
    }
  } else if (const InquiryInfo* item = model_->itemAt(index)) {
    const QList<QRect> cells = itemCells(option.rect);
    // Item header rows never get here, as itemAt gives null for them.
    if (item->isOrder == 1 && cells[kItemAction].contains(at)) {
      const InquiryInfo copy = *item;  // the model may change while the dialog opens
      Q_EMIT orderClicked(copy);
      return true;
    }
  }
  return false;
}

// Returns true in both cases, so the base class shows no tip of its own. Hiding is needed when the
// pointer moves from a cut text to one that fits, or the old tip could stay.
bool OptionQueryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  const QString whole = cutTextAt(option, index, event->pos());
  if (!whole.isEmpty()) {
    // The tool tip would take text that looks like markup for rich text; the conversion makes a
    // remark such as "<b>x</b>" appear letter by letter.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(whole), view);
    return true;
  }
  QToolTip::hideText();
  return true;
}

QString OptionQueryDelegate::cutTextAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                                       const QPoint& at) const {
  using namespace OptionQueryColumns;
  QList<QRect> cells;
  QStringList texts;
  const OptionQueryModel::Kind kind = model_->kindOf(index);
  if (kind == OptionQueryModel::kInquiry) {
    const InquiryRow inquiry = model_->inquiryAt(index);
    if (!inquiry) return QString();
    // Leaves out the actions cell, whose links need no tip. The arrow cell stays in so that
    // indexes still match the texts, and its text is empty.
    cells = inquiryCells(option.rect).mid(0, kInquiryActions);
    // Returned whether or not it is cut; an empty remark gives an empty string, which helpEvent
    // treats as no tip.
    if (cells[kInquiryRemark].contains(at)) return inquiry->remark;
    texts = inquiryTexts(*inquiry);
  } else {
    cells = itemCells(option.rect).mid(0, kItemAction);
    if (kind == OptionQueryModel::kItemHeader) {
      for (const Column& c : itemColumns()) texts << Texts::tr(QString::fromUtf8(c.titleKey));
    } else if (const InquiryInfo* item = model_->itemAt(index)) {
      texts = itemTexts(*item);
    } else {
      return QString();
    }
  }
  // Has to be the font paint uses, or the test below would judge other widths than those drawn.
  QFont font = option.font;
  font.setPixelSize(kFontSize);
  const QFontMetrics metrics(font);
  for (int i = 0; i < cells.size(); ++i) {
    if (cells[i].contains(at) &&
        OptionCellText::fit(metrics, cellBox(cells[i]), texts.value(i)) == OptionCellText::Fit::kCut)
      return texts.value(i);
  }
  return QString();
}
