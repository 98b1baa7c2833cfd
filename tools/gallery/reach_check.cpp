#include "gallery/reach_check.h"

#include "widgets/window/window_frame_part.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

QRect ReachCheck::scrollableView(const QAbstractScrollArea* area) {
  QRect view = area->viewport()->rect();
  // In pixels: a list scrolling per item counts its bar in items, a page of them the view's extent.
  const auto* list = qobject_cast<const QAbstractItemView*>(area);
  const auto reach = [list](const QScrollBar* bar, Qt::ScrollBarPolicy policy, int extent) {
    if (policy == Qt::ScrollBarAlwaysOff) return std::pair{0, 0};
    const bool perItem =
        list && (bar->orientation() == Qt::Horizontal ? list->horizontalScrollMode() : list->verticalScrollMode()) ==
                    QAbstractItemView::ScrollPerItem;
    const auto pixels = [&](int units) { return perItem ? units * extent / std::max(1, bar->pageStep()) : units; };
    return std::pair{pixels(bar->value() - bar->minimum()), pixels(bar->maximum() - bar->value())};
  };
  const auto [left, right] = reach(area->horizontalScrollBar(), area->horizontalScrollBarPolicy(), view.width());
  const auto [up, down] = reach(area->verticalScrollBar(), area->verticalScrollBarPolicy(), view.height());
  return view.adjusted(-left, -up, right, down);
}

namespace {

// `rect` moved the least that puts it inside `box` (where it fits).
QRect scrolledInto(QRect rect, const QRect& box) {
  rect.moveLeft(std::clamp(rect.left(), box.left(), std::max(box.left(), box.right() - rect.width() + 1)));
  rect.moveTop(std::clamp(rect.top(), box.top(), std::max(box.top(), box.bottom() - rect.height() + 1)));
  return rect;
}

bool laysOut(const QLayout* layout, const QWidget* widget) {
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget || laysOut(item->layout(), widget)) return true;
  }
  return false;
}

// A sibling of `widget` in the same layout, stacked above it, over the middle
// of `part` (in `widget`'s coordinates): a layout without room for both lays
// one over the other. (Boxes laid over on purpose, a pop-up layer, the
// window's edge grips, are in no layout.)
const QWidget* coveredBy(const QWidget* widget, const QRect& part) {
  const QWidget* parent = widget->parentWidget();
  if (!laysOut(parent->layout(), widget)) return nullptr;
  const QObjectList& siblings = parent->children();
  const QPoint middle = part.translated(widget->pos()).center();
  for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
    const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
    if (!sibling || sibling->isWindow() || !sibling->isVisible()) continue;
    if (sibling->geometry().contains(middle) && laysOut(parent->layout(), sibling)) return sibling;
  }
  return nullptr;
}

// The box around `widget`, up to `root`, that cuts it where no scroll area
// brings it into view, or the box laid over it; null where none does.
const QWidget* cutter(const QWidget* widget, const QWidget* root, const QWidget* stage) {
  QRect rect(QPoint(0, 0), widget->size());
  for (const QWidget* at = widget; at != root; at = at->parentWidget()) {
    const QWidget* parent = at->parentWidget();
    if (!parent) return nullptr;
    rect.translate(at->pos());
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    if (area && area->viewport() == parent) {
      if (!ReachCheck::scrollableView(area).contains(rect)) return parent;
      // Scrolled to, it shows in the view as far as the view is large.
      rect = scrolledInto(rect, parent->rect()) & parent->rect();
    } else if (!parent->rect().contains(rect) && (parent != stage || parent->minimumSize() == parent->maximumSize())) {
      return parent;
    } else if (const QWidget* above = coveredBy(at, rect.translated(-at->pos()))) {
      return above;
    }
  }
  return nullptr;
}

// The most of `widget` the user has in view at once, each scroll area around
// it scrolled to it and every other box around it cutting it (the gallery's
// window, `stage`, only where the scene fixed its size).
QSize roomInView(const QWidget* widget, const QWidget* root, const QWidget* stage) {
  QRect rect(QPoint(0, 0), widget->size());
  for (const QWidget* at = widget; at != root && !rect.isEmpty(); at = at->parentWidget()) {
    const QWidget* parent = at->parentWidget();
    if (!parent) break;
    rect.translate(at->pos());
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    if (area && area->viewport() == parent)
      rect = scrolledInto(rect, parent->rect()) & parent->rect();
    else if (parent != stage || parent->minimumSize() == parent->maximumSize())
      rect &= parent->rect();
  }
  return rect.size();
}

// The height of a row of `view`: of the first of its first rows that shows
// a cell (0 where none does, all rows hidden).
int rowHeight(const QAbstractItemView* view) {
  constexpr int kRowsLooked = 50;
  const QAbstractItemModel* model = view->model();
  const QModelIndex parent = view->rootIndex();
  const int rows = std::min(model->rowCount(parent), kRowsLooked);
  const int columns = model->columnCount(parent);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRect cell = view->visualRect(model->index(row, column, parent));
      if (!cell.isEmpty()) return cell.height();
    }
  }
  return 0;
}

// A list with rows of data (a table, a tree, a list; not a header) whose view
// the boxes around it leave lower than one row, however it is scrolled: the
// customer sees its titles, or its bar, and none of its data.
bool showsNoRow(const QAbstractItemView* view, const QWidget* root, const QWidget* stage) {
  if (qobject_cast<const QHeaderView*>(view) || view->objectName().startsWith(QLatin1String("qt_")) || !view->model() ||
      view->model()->rowCount(view->rootIndex()) == 0)
    return false;
  const int row = rowHeight(view);
  return row > 0 && roomInView(view->viewport(), root, stage).height() < row;
}

// The scroll area that holds `widget` below `root` where the widget lies in a
// part of the window's frame: scrolled, the part leaves its place and its
// controls go out of view with the content. Null where it is in no frame part
// or no scroll area holds it.
const QAbstractScrollArea* scrollingFramePart(const QWidget* widget, const QWidget* root) {
  const QAbstractScrollArea* holder = nullptr;
  bool inFrame = false;
  for (const QWidget* at = widget; at && at != root; at = at->parentWidget()) {
    inFrame = inFrame || WindowFramePart::isMarked(at);
    const auto* area = qobject_cast<const QAbstractScrollArea*>(at->parentWidget());
    if (!holder && area && area->viewport() == at) holder = area;
  }
  return inFrame ? holder : nullptr;
}

}  // namespace

bool ReachCheck::isControl(const QWidget* widget) {
  // Qt's own parts of composite controls come with their control.
  if (widget->objectName().startsWith(QLatin1String("qt_"))) return false;
  if (qobject_cast<const QScrollBar*>(widget)) return false;
  if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
      qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
      qobject_cast<const QTabBar*>(widget) || qobject_cast<const QAbstractSlider*>(widget))
    return true;
  if (const auto* label = qobject_cast<const QLabel*>(widget);
      label && (label->textInteractionFlags() & Qt::LinksAccessibleByMouse) &&
      label->text().contains(QLatin1String("<a ")))
    return true;
  // A widget that takes a tap shows a hand over it.
  return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

QList<LayoutCheck::Finding> ReachCheck::inspect(QWidget* root, const QWidget* stage) {
  QList<LayoutCheck::Finding> findings;
  for (const QWidget* widget : root->findChildren<QWidget*>()) {
    // A dialog over the window is a window of its own, read on its own.
    if (!widget->isVisible() || widget->window() != root || widget->size().isEmpty() || !isControl(widget)) continue;
    // A control inside another control (a field's clear button) goes with it.
    bool inControl = false;
    for (const QWidget* at = widget->parentWidget(); at && at != root && !inControl; at = at->parentWidget())
      inControl = isControl(at);
    if (inControl) continue;
    // `what`: how `by` (a box around the control) keeps it from the user.
    const auto add = [&](LayoutCheck::Kind kind, const QString& what, const QWidget* by) {
      const QPoint at = widget->mapTo(root, QPoint(0, 0));
      findings.append({kind, LayoutCheck::pathOf(widget, root),
                       QStringLiteral("at %1,%2 in the window, %3 %4")
                           .arg(at.x())
                           .arg(at.y())
                           .arg(what, LayoutCheck::pathOf(by, root).section(u'/', -1)),
                       widget->size(), by->size()});
    };
    if (const QAbstractScrollArea* holder = scrollingFramePart(widget, root))
      add(LayoutCheck::Kind::ScrolledFrame, QStringLiteral("a control of its frame scrolled by"), holder);
    if (const QWidget* box = cutter(widget, root, stage))
      add(LayoutCheck::Kind::Unreachable, QStringLiteral("cut or covered by"), box);
  }
  for (const QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
    if (!view->isVisible() || view->window() != root || !showsNoRow(view, root, stage)) continue;
    const QSize room = roomInView(view->viewport(), root, stage);
    findings.append({LayoutCheck::Kind::NoRowShown, LayoutCheck::pathOf(view, root),
                     QStringLiteral("%1 rows, none in view").arg(view->model()->rowCount(view->rootIndex())), room,
                     QSize(room.width(), rowHeight(view))});
  }
  return findings;
}
