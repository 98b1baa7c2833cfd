#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ClockTimer;

// The state of a get-code control: a tap with an acceptable address starts a
// 60-second countdown and then asks for the code; taps are ignored while it
// runs. The countdown runs on the clock seam, whatever the sending's outcome.
class EmailCodeCountdown final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;
  static constexpr qint64 kTickMs = 1000;

  explicit EmailCodeCountdown(QObject* parent = nullptr);

  // The address check of the get-code controls (not the sign-in's check).
  static bool acceptsEmail(const QString& email);

  // Ignored while disabled. A refused address toasts and starts nothing.
  void tap(const QString& email, const std::function<void()>& send);

  const QString& label() const { return label_; }
  bool enabled() const { return enabled_; }
  int seconds() const { return seconds_; }

 Q_SIGNALS:
  void changed();

 private:
  void tick();

  QString label_;
  bool enabled_ = true;
  int seconds_ = 0;
  QPointer<ClockTimer> timer_;
};
