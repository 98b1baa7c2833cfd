#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colours a widget takes through its palette rather than a style sheet: the
// ground it fills itself, a label's text, a field's hint.
namespace PaletteColors {

// `widget`'s `role` in `color`, in every colour group.
void set(QWidget* widget, QPalette::ColorRole role, const QColor& color);

}  // namespace PaletteColors
