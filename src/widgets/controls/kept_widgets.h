#pragma once

#include <QList>

// Rows of widgets that are kept over updates and whose number follows a list
// (page numbers, navigation items, offered choices): the caller sets each
// kept widget's content in place instead of building the row again.
namespace KeptWidgets {

// Fits `widgets` to `count`. The surplus goes from the end, hidden at once and
// deleted once control is back in the event loop (a pressed one may be inside
// its own click handler); `make(index)` builds each missing one, which is
// appended. Returns whether the number changed.
template <class Widget, class Make>
bool fit(QList<Widget*>& widgets, qsizetype count, Make make) {
  const qsizetype before = widgets.size();
  while (widgets.size() > count) {
    Widget* gone = widgets.takeLast();
    gone->hide();
    gone->deleteLater();
  }
  while (widgets.size() < count) widgets.append(make(widgets.size()));
  return widgets.size() != before;
}

}  // namespace KeptWidgets
