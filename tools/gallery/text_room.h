#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;
class QWidget;

// How a text fares in the room its widget gives it.
struct TextFit {
  bool fits = true;
  QSize needed;  // the text's size as laid out (wrapped where the widget wraps)
  QRect drawn;   // where it lands, in the coordinates of the room
};

// The text a standard widget shows and the room it draws it in, read the
// way the widget and its style lay it out: a label's contents less its margin
// and indent, a button's or a line edit's contents rect from the style, a
// header section's label rect, a cell less the item margins.
struct TextRoom {
  QString text;
  QRect room;
  QFont font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool wraps = false;
  bool richText = false;
  bool mnemonic = false;  // "&" marks a shortcut (buttons)
  bool userText = false;  // typed by the user, not written by the client
  bool placeholder = false;  // a field's placeholder, shown while it is empty

  // Whether every glyph shows: a text may be taller than its room as long as
  // no ink is cut (the font's line is taller than its letters).
  TextFit fit() const;

  // Labels, push buttons, check boxes, radio buttons, tool buttons with
  // text, line edits (text or placeholder) and combo boxes that are not
  // editable; nothing for other widgets and empty texts.
  static std::optional<TextRoom> of(const QWidget* widget);
  static std::optional<TextRoom> ofSection(const QHeaderView* header, int logicalIndex);
  // `cell`: the index's rect in the view's viewport.
  static std::optional<TextRoom> ofCell(const QAbstractItemView* view, const QModelIndex& index, const QRect& cell);
};
