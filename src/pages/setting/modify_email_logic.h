#pragma once

#include "widgets/form/code_countdown.h"

#include <QObject>
#include <QString>

#include <functional>

// The e-mail change: a code sent to the new address, then the change. After
// the server accepted, the main window's user holds the new address (in
// memory only), RefreshBasicInfo fires and `onSucceeded` runs.
class ModifyEmailLogic final : public QObject {
  Q_OBJECT
 public:
  explicit ModifyEmailLogic(std::function<void()> onSucceeded, QObject* parent = nullptr)
      : QObject(parent),
        countdown_(new CodeCountdown(CodeCountdown::kSettingLabels, this)),
        onSucceeded_(std::move(onSucceeded)) {}

  CodeCountdown* countdown() const { return countdown_; }

  void getCaptcha(const QString& newMail);
  void confirm(const QString& newMail, const QString& code);

  // "a****b@x.com": the first character, "****" and the address from the
  // character before "@" on.
  static QString maskMail(const QString& mail);

 private:
  CodeCountdown* countdown_;
  std::function<void()> onSucceeded_;
};
