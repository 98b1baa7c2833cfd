#include "gallery/reach_check.h"

#include "widgets/window/window_frame_part.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace {

// Where a scroll area's view can show its content: the view, widened by what
// the bars can still scroll each way (none where a bar is kept off).
QRect scrollableView(const QAbstractScrollArea* area) {
  QRect view = area->viewport()->rect();
  const auto reach = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
    if (policy == Qt::ScrollBarAlwaysOff) return std::pair{0, 0};
    return std::pair{bar->value() - bar->minimum(), bar->maximum() - bar->value()};
  };
  const auto [left, right] = reach(area->horizontalScrollBar(), area->horizontalScrollBarPolicy());
  const auto [up, down] = reach(area->verticalScrollBar(), area->verticalScrollBarPolicy());
  return view.adjusted(-left, -up, right, down);
}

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
      if (!scrollableView(area).contains(rect)) return parent;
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
  return findings;
}
