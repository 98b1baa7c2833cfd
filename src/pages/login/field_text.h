#pragma once

#include <QObject>
#include <QString>

// The text of one input, held by a controller so that it outlives the view
// that edits it (panes are rebuilt when the pane or the mode changes). The
// view mirrors it both ways.
class FieldText final : public QObject {
  Q_OBJECT
 public:
  explicit FieldText(QObject* parent = nullptr) : QObject(parent) {}

  const QString& text() const { return text_; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

 Q_SIGNALS:
  void changed(const QString& text);

 private:
  QString text_;
};
