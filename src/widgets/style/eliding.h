#pragma once

#include <Qt>

class QAbstractItemView;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QRect;
class QString;
class QWidget;

// Texts cut on purpose: a widget, or an item view's column, that shows a long
// text (a name, an e-mail address) cut with an ellipsis and the whole text in
// its tooltip. The gallery's layout check accepts a text that does not fit
// only where it is marked here, so views mark through these and nowhere else.
namespace Eliding {

// Shows `text` in `label` cut to the label's width with an ellipsis, the whole
// text as the tooltip while it is cut; cut again on each resize. Marks the label.
void setText(QLabel* label, const QString& text, Qt::TextElideMode mode = Qt::ElideRight);
// Shows `text` whole in `label`, which setText may have cut before: it is no
// longer cut on resize and keeps no tooltip.
void setWholeText(QLabel* label, const QString& text);

// Shows `text` as `edit`'s placeholder. Qt cuts a placeholder wider than the
// field with an ellipsis itself; the whole placeholder is the tooltip while
// it shows cut (the field empty). Marks the field.
void setPlaceholder(QLineEdit* edit, const QString& text);
// Where `edit` shows its text, placeholder or typed: the style's contents rect
// less the text margins, the actions inside it (a clear button, an eye) and
// QLineEdit's own margin. A wider text is cut there.
QRect lineEditTextBox(const QLineEdit* edit);

// For a widget that cuts its own texts some other way and shows each whole
// text as a tooltip (its tooltip, or on hover where it paints several); for a
// scroll area that paints its rows in its viewport, mark the scroll area.
void mark(QWidget* widget);
bool isMarked(const QWidget* widget);
// Answers a tooltip request over such a widget: shows `whole`, the whole text
// cut under the pointer, or hides the tooltip where nothing is cut (empty).
void showWholeText(const QHelpEvent& help, const QString& whole, QWidget* widget);

// The delegate cuts the column's cells with an ellipsis, and hovering over a
// cut text shows it whole: the model's tooltip role under a standard delegate;
// a delegate that paints several cells in one index answers the help event
// with the text under the pointer.
void markColumn(QAbstractItemView* view, int column);
bool isColumnMarked(const QAbstractItemView* view, int column);

// For a widget that paints its share of a row wider than itself and scrolls
// sideways with a list (the list's column titles): a text its left or right
// edge cuts is cut as the list's cells under it are, not for want of room.
void markScrolledStrip(QWidget* widget);
bool isScrolledStrip(const QWidget* widget);

}  // namespace Eliding
