#pragma once

#include <QObject>
#include <QString>

// Announces a change of the display language (see Texts::setLocale).
class TextLocaleNotifier : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 Q_SIGNALS:
  void localeChanged(const QString& localeName);
};
