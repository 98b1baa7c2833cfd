#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The small pictures of the message centre, drawn from their files; when a
// file is missing a drawn stand-in keeps the state visible.
namespace MessagePainting {

// The tick of a notice or of select-all.
void paintTick(QPainter& painter, const QRect& box, bool ticked);
// The filter box's arrow (up while its list is open).
void paintArrow(QPainter& painter, const QRect& box, bool up, const QColor& color);
// The mark of the filter in force; nothing when `flag` is false.
void paintChoice(QPainter& painter, const QRect& box, bool flag);

}  // namespace MessagePainting
