/*
 * Changes one role on a copy of the widget's palette, so its other roles survive.
 */
#include "widgets/style/palette_colors.h"

#include <QWidget>

void PaletteColors::set(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}
