#pragma once

#include "picture_assets/picture_ink.h"

#include <QSizeF>
#include <QString>

// The small line icons: drawn on a 24-unit grid with round caps, so each one
// keeps its proportions at 14, 16, 20, 30 or 36 logical pixels.
namespace picture_assets::line_icons {

using Drawing = void (*)(QPainter&, const QSizeF&, const Ink&);

// The drawing of that name, or nullptr.
Drawing find(const QString& name);

}  // namespace picture_assets::line_icons
