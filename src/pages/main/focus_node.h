#pragma once

#include <QObject>

// Whether an input field has the keyboard focus, held by a controller; the
// field reports its focus here and follows `requestFocus`/`unfocus`.
class FocusNode : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  bool hasFocus() const { return hasFocus_; }
  // Called by the field when its focus changes.
  void setHasFocus(bool focus) {
    if (focus == hasFocus_) return;
    hasFocus_ = focus;
    Q_EMIT focusChanged(hasFocus_);
  }
  // Asks the field to take the keyboard focus (the field then reports it).
  void requestFocus() { Q_EMIT focusRequested(); }
  void unfocus() {
    if (!hasFocus_) return;
    Q_EMIT unfocusRequested();
    setHasFocus(false);
  }

 Q_SIGNALS:
  void focusChanged(bool hasFocus);
  void unfocusRequested();
  void focusRequested();

 private:
  bool hasFocus_ = false;
};
