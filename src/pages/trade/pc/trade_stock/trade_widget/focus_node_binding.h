#pragma once

#include <QObject>
#include <QPointer>

class FocusNode;
class QWidget;

// Ties a widget to a focus node of the form's state: the widget's focus
// changes are reported to the node, and the node's requests move the
// keyboard focus to the widget or away from it. Owned by the widget.
class FocusNodeBinding final : public QObject {
 public:
  // Nothing is bound when `node` is null.
  static void bind(QWidget* widget, FocusNode* node);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FocusNodeBinding(QWidget* widget, FocusNode* node);

  QPointer<FocusNode> node_;
};
