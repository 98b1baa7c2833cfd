#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ClockTimer;

// The countdown of a get-code control (the sign-in's code link and button,
// the settings' e-mail and phone changes, the bank-card verifications): start() counts kSeconds down, one
// step a second on the clock seam, and the control is off while it runs and
// while a code request runs. Each control keeps its own texts (Labels).
// Every change emits changed(); the timer ends with the countdown.
class CodeCountdown final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;
  static constexpr qint64 kTickMs = 1000;

  // What the control reads while idle, running and after a run.
  struct Labels {
    char unit;                 // after the seconds left
    bool showsTheFullCount;    // the start reads the full count; else the idle text until a second passed
    const char* afterARunKey;  // looked up; the idle text "获取验证码" before the first run
    bool holdsZero;            // "0" stays one more second before the control is ready
  };
  // The sign-in: "60s" at the tap, "59s" … "1s", then "重新获取".
  static constexpr Labels kSignInLabels{'s', true, "重新获取", false};
  // The settings: "获取验证码" until a second passed, "59S" … "1S", then "获取验证码".
  static constexpr Labels kSettingLabels{'S', false, "获取验证码", false};
  // The bank-card verifications: "59S" a second after the start … "0S" at the
  // sixtieth second, "获取验证码" and ready again at the sixty-first.
  static constexpr Labels kCardLabels{'S', false, "获取验证码", true};

  explicit CodeCountdown(Labels labels, QObject* parent = nullptr) : QObject(parent), labels_(labels) {}

  // Begins a fresh count of kSeconds (also while one runs).
  void start();
  bool running() const { return secondsLeft_ > 0 || holdingZero_; }
  // 0 when not running.
  int secondsLeft() const { return secondsLeft_; }
  bool enabled() const { return !requesting_ && !running(); }
  QString label() const;

  // A code request around the count: off while it runs; a success starts the
  // count unless one runs, a failure leaves it idle.
  void requestStarted();
  void requestFailed();
  void requestSucceeded();

 Q_SIGNALS:
  void changed();

 private:
  void tick();

  Labels labels_;
  int secondsLeft_ = 0;
  bool requesting_ = false;
  bool ranOnce_ = false;
  bool holdingZero_ = false;
  QPointer<ClockTimer> timer_;
};
