/*
 * Keeps the mark as a dynamic property on the widget itself.
 */
#include "widgets/window/window_frame_part.h"

#include <QWidget>

namespace {
constexpr char kFramePart[] = "qdWindowFramePart";
}

void WindowFramePart::mark(QWidget* widget) { widget->setProperty(kFramePart, true); }

// A property never set reads as false.
bool WindowFramePart::isMarked(const QWidget* widget) { return widget->property(kFramePart).toBool(); }
