#pragma once

#include <QObject>
#include <QString>

// The text of an input field held by a controller, so that the controller can
// read and clear it without knowing the widget.
class TextController : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  const QString& text() const { return text_; }
  void setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged(text_);
  }
  void clear() { setText(QString()); }

 Q_SIGNALS:
  void textChanged(const QString& text);

 private:
  QString text_;
};
