/*
 * Creates and recolours the labels, grounds, dividers and choice lists of the mine page. Colours
 * put into a palette are copies and must be set again after a theme switch, whereas a divider
 * looks its colour up at each paint.
 */
#include "pages/mine/pc/mine_widgets.h"

#include "pages/mine/pc/mine_colors.h"
#include "widgets/style/palette_colors.h"

#include <QListView>
#include <QPainter>
#include <QPalette>

QLabel* MineWidgets::label(const QString& text, int pixels, const QColor& color, QWidget* parent, bool bold) {
  auto* label = new QLabel(text, parent);
  // Keeps QLabel from reading text that contains tags as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setFont(pixelFont(pixels, bold));
  setColor(label, color);
  return label;
}

bool MineWidgets::setTextIfChanged(QLabel* label, const QString& text) {
  if (label->text() == text) return false;
  label->setText(text);
  return true;
}

void MineWidgets::fillBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  // Plain widgets are filled with the Window role, item views with Base; setting both covers
  // either kind.
  palette.setColor(QPalette::Window, MineColors::current().background);
  palette.setColor(QPalette::Base, MineColors::current().background);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void MineWidgets::setColor(QLabel* label, const QColor& color) {
  if (label->palette().color(QPalette::WindowText) == color) return;
  PaletteColors::set(label, QPalette::WindowText, color);
}

MineDivider::MineDivider(Qt::Orientation orientation, QWidget* parent, int thickness) : QWidget(parent) {
  // Only the thickness is fixed; the length is left to the layout.
  if (orientation == Qt::Horizontal)
    setFixedHeight(thickness);
  else
    setFixedWidth(thickness);
}

void MineDivider::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), MineColors::current().divider); }

void MineWidgets::setUpChoiceList(QListView* list, const QColor& ground) {
  // The view may then measure one row and apply its height to the rest, so the delegate must give
  // all rows the same size.
  list->setUniformItemSizes(true);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  PaletteColors::set(list, QPalette::Base, ground);
}
