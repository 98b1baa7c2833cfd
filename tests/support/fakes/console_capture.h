#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Records every console message (qDebug/qInfo/qWarning/...) from any thread
// while it lives, and restores the previous handler afterwards. Use one at a
// time.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  QStringList lines() const;
  // Whether any recorded message contains `text`.
  bool contains(const QString& text) const;
  void clear();

 private:
  static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

  mutable QMutex mutex_;
  QStringList lines_;
  QtMessageHandler previous_;
};
