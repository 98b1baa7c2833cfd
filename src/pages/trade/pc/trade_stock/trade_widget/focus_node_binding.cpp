/*
 * Joins a widget and a focus node in both directions: an event filter reports focus changes to the
 * node, and the node's signals set or clear the widget's focus. The widget is the binding's
 * parent, so bind() keeps no pointer to it.
 */
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"

#include "pages/main/focus_node.h"

#include <QEvent>
#include <QWidget>

void FocusNodeBinding::bind(QWidget* widget, FocusNode* node) {
  if (widget && node) new FocusNodeBinding(widget, node);
}

FocusNodeBinding::FocusNodeBinding(QWidget* widget, FocusNode* node) : QObject(widget), node_(node) {
  widget->installEventFilter(this);
  connect(node, &FocusNode::focusRequested, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
  connect(node, &FocusNode::unfocusRequested, widget, [widget] {
    if (widget->hasFocus()) widget->clearFocus();
  });
  // A widget that is focused already sends no FocusIn now, so the node is told here.
  if (widget->hasFocus()) node->setHasFocus(true);
}

bool FocusNodeBinding::eventFilter(QObject* watched, QEvent* event) {
  if (node_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    node_->setHasFocus(event->type() == QEvent::FocusIn);
  return QObject::eventFilter(watched, event);
}
