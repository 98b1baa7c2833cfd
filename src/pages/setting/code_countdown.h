#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ClockTimer;

// The e-mail code button of the e-mail and phone changes: disabled while the
// code request runs, then a one-second countdown "59S" … "1S" on the clock
// seam, enabled again 60 seconds after the send. Ends with its owner.
class CodeCountdown final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;
  static constexpr qint64 kTickMs = 1000;

  explicit CodeCountdown(QObject* parent = nullptr) : QObject(parent) {}

  int codeSeconds() const { return seconds_; }
  // "获取验证码" (looked up) or the seconds left and "S".
  QString codeButtonText() const;
  bool buttonEnabled() const { return !requesting_ && !running(); }
  bool running() const;

  // The request started / failed / succeeded.
  void requestStarted();
  void requestFailed();
  void requestSucceeded();

 Q_SIGNALS:
  void changed();

 private:
  void tick();

  int seconds_ = kSeconds;
  bool requesting_ = false;
  QPointer<ClockTimer> timer_;
};
