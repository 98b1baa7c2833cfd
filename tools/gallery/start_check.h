#pragma once

#include "gallery/layout_check.h"

#include <QList>

class QWidget;

// Whether a page the customer has just brought into a window shows from its
// start, its titles and first rows in view, rather than at an offset a scroll
// bar kept from before: the page shown before it, a focus handed on as that
// page was hidden, a larger window. A scene that opens a page that way marks
// its window; every scroll bar of a view shown in it is then at its start.
namespace StartCheck {

void mark(QWidget* window);

// A NotAtStart finding for each scroll bar of a shown view under `root` that
// is away from its start; none where `root` is not marked.
QList<LayoutCheck::Finding> inspect(const QWidget* root);

}  // namespace StartCheck
