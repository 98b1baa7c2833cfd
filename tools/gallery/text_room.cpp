/*
 * Works out the text a Qt widget, header section or item cell shows and the rectangle it has for
 * it, then judges whether that text is cut. of() sends a widget to the reader for its class, while
 * ofSection() and ofCell() take what a view paints itself; an empty optional means there is no
 * text to judge. Each reader only fills a TextRoom, and fit() does the measuring later, from those
 * fields alone. So a reader must take off icons, margins and arrows first, as fit() takes the room
 * as final.
 */
#include "gallery/text_room.h"

#include "widgets/style/eliding.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// A side so long that an unwrapped text is measured whole: about a million pixels, far from
// overflowing an int when Qt adds to it.
constexpr int kUnbounded = 1 << 20;
// Space between an icon and the text beside it (Qt's buttons and combo boxes).
constexpr int kIconSpacing = 4;
// Ink lost at the top or bottom of a line that no one sees: anti-aliased edges
// and the rounding of the font's ascent.
constexpr int kUnseenInk = 2;

// Lets Qt lay the text out from the top left corner. Only the width limits a wrapping text; the
// height stays open, so the result tells how tall the text wants to be, not how much of it fits.
// With `mnemonic`, the "&" of a shortcut takes no width.
QSize plainSize(const QFontMetrics& metrics, const QString& text, int width, bool wraps, bool mnemonic) {
  const int flags =
      Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0) | (mnemonic ? Qt::TextShowMnemonic : 0);
  // A room with no width left would give a zero or negative rectangle to wrap in, hence at least
  // 1.
  return metrics.boundingRect(QRect(0, 0, wraps ? std::max(width, 1) : kUnbounded, kUnbounded), flags, text).size();
}

// Measures HTML through a document of its own, since font metrics would count the tags as letters.
// The width is set only for wrapping text; otherwise idealWidth() is that of the longest unbroken
// line.
QSize richSize(const QFont& font, const QString& text, int width, bool wraps) {
  QTextDocument document;
  document.setDefaultFont(font);
  // A document has a margin of its own by default, which would be counted as text.
  document.setDocumentMargin(0);
  document.setHtml(text);
  if (wraps) document.setTextWidth(width);
  qreal height = document.size().height();
  // A proportional line height ("line-height:170%") adds its leading below
  // every line, the last too, where no ink is: the text ends at the last
  // line's descent.
  const QTextBlock last = document.lastBlock();
  if (const QTextLayout* layout = last.layout(); layout && layout->lineCount() > 0) {
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    const qreal top = document.documentLayout()->blockBoundingRect(last).top();
    // line.y() counts from the top of its block, so the block's own top is added to get the
    // document's coordinates. min() lets this correction only shorten the height.
    height = std::min(height, top + line.y() + line.ascent() + line.descent());
  }
  return QSize(static_cast<int>(std::ceil(document.idealWidth())), static_cast<int>(std::ceil(height)));
}

// A label lays its text out in its contents rect less its margin and indent
// (QLabel: an unset indent of a framed label is half an "x").
QRect labelRoom(const QLabel* label) {
  const int margin = label->margin();
  QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
  int indent = label->indent();
  // With an "x" 8 px wide and a margin of 1, the indent is 8 / 2 - 1 = 3. A margin of half an "x"
  // or more leaves nothing to indent.
  if (indent < 0 && label->frameWidth() > 0) indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - margin;
  if (indent > 0) {
    // Left and right swap in a right-to-left layout unless the alignment is absolute, so the
    // indent is taken from the edge the text really starts at. A centred text loses nothing on
    // that axis.
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight) room.setRight(room.right() - indent);
    if (align & Qt::AlignTop) room.setTop(room.top() + indent);
    if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
  }
  return room;
}

std::optional<TextRoom> labelText(const QLabel* label) {
  if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie()) return std::nullopt;
  TextRoom room;
  room.text = label->text();
  room.room = labelRoom(label);
  room.font = label->font();
  room.alignment = label->alignment();
  room.wraps = label->wordWrap();
  // Under Qt::AutoText the label itself decides by mightBeRichText(), so the same test picks
  // richSize() or plainSize() here.
  room.richText = label->textFormat() == Qt::RichText ||
                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
  return room;
}

std::optional<TextRoom> buttonText(const QAbstractButton* button) {
  if (button->text().isEmpty()) return std::nullopt;
  TextRoom room;
  room.text = button->text();
  room.font = button->font();
  room.mnemonic = true;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  const QStyle* style = button->style();
  if (auto* push = qobject_cast<const QPushButton*>(button)) {
    if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
    if (push->menu()) option.features |= QStyleOptionButton::HasMenu;
    room.room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The style's contents rect is narrowed by the menu arrow, which shares the button with the
    // text.
    if (push->menu()) room.room.setRight(room.room.right() - style->pixelMetric(QStyle::PM_MenuButtonIndicator));
    room.alignment = Qt::AlignCenter;
  } else if (qobject_cast<const QCheckBox*>(button)) {
    room.room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
  } else if (qobject_cast<const QRadioButton*>(button)) {
    room.room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  } else if (auto* tool = qobject_cast<const QToolButton*>(button)) {
    // An icon-only tool button may still hold a text, but doesn't draw it.
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return std::nullopt;
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
    room.room = button->rect().adjusted(margin, margin, -margin, -margin);
    room.alignment = Qt::AlignCenter;
    if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
      room.room.setLeft(room.room.left() + button->iconSize().width() + kIconSpacing);
    if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !button->icon().isNull())
      room.room.setTop(room.room.top() + button->iconSize().height() + kIconSpacing);
    // Returns here because the icon is already taken off, on the side the button style puts it;
    // the shared step at the end would take it off again.
    return room;
  } else {
    return std::nullopt;  // paints itself
  }
  // A 16 px icon moves the left edge by 16 + 4 = 20.
  if (!button->icon().isNull()) room.room.setLeft(room.room.left() + button->iconSize().width() + kIconSpacing);
  return room;
}

std::optional<TextRoom> lineEditText(const QLineEdit* edit) {
  const bool typed = !edit->text().isEmpty();
  // displayText() is what the field draws, such as the dots of a password, and not what was typed.
  const QString text = typed ? edit->displayText() : edit->placeholderText();
  if (text.isEmpty()) return std::nullopt;
  TextRoom room;
  room.text = text;
  room.room = Eliding::lineEditTextBox(edit);
  room.font = edit->font();
  room.alignment = edit->alignment();
  room.userText = typed;
  room.placeholder = !typed;
  return room;
}

std::optional<TextRoom> comboText(const QComboBox* combo) {
  if (combo->isEditable() || combo->currentText().isEmpty()) return std::nullopt;  // its line edit is read
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = false;
  option.frame = combo->hasFrame();
  option.currentText = combo->currentText();
  option.currentIcon = combo->itemIcon(combo->currentIndex());
  option.iconSize = combo->iconSize();
  TextRoom room;
  room.text = combo->currentText();
  room.font = combo->font();
  // The edit field's rect leaves out the drop-down arrow, but not the icon, which is taken off
  // next.
  room.room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  if (!option.currentIcon.isNull()) room.room.setLeft(room.room.left() + option.iconSize.width() + kIconSpacing);
  return room;
}

}  // namespace

// Width has no slack: one pixel too many and the text doesn't fit, as with a single word wider
// than a wrapping room. Height may fall short by the empty space above and below the ink, on the
// side where the alignment lets the text run over.
TextFit TextRoom::fit() const {
  const QFontMetrics metrics(font);
  TextFit fit;
  fit.needed =
      richText ? richSize(font, text, room.width(), wraps) : plainSize(metrics, text, room.width(), wraps, mnemonic);
  fit.drawn = QStyle::alignedRect(Qt::LeftToRight, alignment, fit.needed, room);
  if (fit.needed.width() > room.width()) fit.fits = false;
  const int lost = fit.needed.height() - room.height();
  if (lost > 0) {
    // What the line holds above and below the letters' ink; the line is as
    // tall as the tallest font its glyphs come from (Chinese falls back).
    const QString line = QString(text).replace(u'\n', u' ');
    QTextLayout layout(line, font);
    layout.beginLayout();
    const QTextLine laidOut = layout.createLine();
    // The line was given no width, so endLayout() is what lays it out, over the whole text; ascent
    // and descent are read only after it.
    layout.endLayout();
    const QRect ink = metrics.tightBoundingRect(line);
    const int ascent = static_cast<int>(std::ceil(laidOut.ascent()));
    const int descent = static_cast<int>(std::ceil(laidOut.descent()));
    // Ink is measured from the baseline, upwards negative: an ascent of 15 and an ink top of -11
    // leave 4, and kUnseenInk makes it 6.
    const int spareTop = std::max(0, ascent + ink.top()) + kUnseenInk;
    // bottom() is the last row inside the rect, hence the 1: letters that stand on the baseline
    // end at -1, and a descent of 4 leaves all 4 spare, 6 with kUnseenInk.
    const int spareBottom = std::max(0, descent - ink.bottom() - 1) + kUnseenInk;
    if (alignment & Qt::AlignTop)
      fit.fits = fit.fits && lost <= spareBottom;
    else if (alignment & Qt::AlignBottom)
      fit.fits = fit.fits && lost <= spareTop;
    else
      fit.fits = fit.fits && lost / 2 <= spareTop && lost - lost / 2 <= spareBottom;
  }
  return fit;
}

// The casts match subclasses too, so a widget derived from QLabel is read as a label even if it
// paints in its own way.
std::optional<TextRoom> TextRoom::of(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return labelText(label);
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return buttonText(button);
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return lineEditText(edit);
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return comboText(combo);
  return std::nullopt;
}

// Needs a header with a model. The room is in the viewport's coordinates, scrolled position
// included, and a section scrolled wholly out of sight gives nothing.
std::optional<TextRoom> TextRoom::ofSection(const QHeaderView* header, int logicalIndex) {
  const QAbstractItemModel* model = header->model();
  const Qt::Orientation orientation = header->orientation();
  const QString text = model->headerData(logicalIndex, orientation, Qt::DisplayRole).toString();
  if (text.isEmpty()) return std::nullopt;
  const int position = header->sectionViewportPosition(logicalIndex);
  const int size = header->sectionSize(logicalIndex);
  QStyleOptionHeader option;
  option.initFrom(header);
  option.rect = orientation == Qt::Horizontal ? QRect(position, 0, size, header->height())
                                              : QRect(0, position, header->width(), size);
  if (!option.rect.intersects(header->viewport()->rect())) return std::nullopt;
  option.section = logicalIndex;
  option.orientation = orientation;
  option.text = text;
  const QVariant alignment = model->headerData(logicalIndex, orientation, Qt::TextAlignmentRole);
  option.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : header->defaultAlignment();
  // The style keeps room for the sort arrow only if the option names one. Ascending maps to
  // SortDown, as QHeaderView itself does it.
  if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logicalIndex)
    option.sortIndicator =
        header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
  TextRoom room;
  room.text = text;
  room.room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
  const QVariant font = model->headerData(logicalIndex, orientation, Qt::FontRole);
  room.font = font.isValid() ? font.value<QFont>() : header->font();
  room.alignment = option.textAlignment;
  return room;
}

// Rebuilds the item layout from the left: margin, check mark, icon, text. With a focus margin of
// 2, `margin` is 3, so a 100 px cell leaves 94; a 16 px icon takes another 16 + 3, leaving 75.
std::optional<TextRoom> TextRoom::ofCell(const QAbstractItemView* view, const QModelIndex& index, const QRect& cell) {
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return std::nullopt;
  const QStyle* style = view->style();
  // QCommonStyle's item text margin, on both sides.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  TextRoom room;
  room.text = text;
  room.room = cell.adjusted(margin, 0, -margin, 0);
  if (index.data(Qt::DecorationRole).isValid()) room.room.setLeft(room.room.left() + view->iconSize().width() + margin);
  if (index.data(Qt::CheckStateRole).isValid())
    room.room.setLeft(room.room.left() + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + margin);
  const QVariant font = index.data(Qt::FontRole);
  room.font = font.isValid() ? font.value<QFont>() : view->font();
  const QVariant alignment = index.data(Qt::TextAlignmentRole);
  room.alignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
  // Read by property name because QAbstractItemView has no word wrap of its own; a view without
  // the property yields an invalid variant, thus false.
  room.wraps = view->property("wordWrap").toBool();
  return room;
}
