#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The password change of one dialog: the checks in order, the request with
// the passwords as typed (the trade password with the securities account),
// and the success toast. Replies are dropped once it is gone.
class ModifyPwdLogic final : public QObject {
  Q_OBJECT
 public:
  enum class Kind { Login, Trade };

  ModifyPwdLogic(Kind kind, std::function<void()> onSucceeded, QObject* parent = nullptr)
      : QObject(parent), kind_(kind), onSucceeded_(std::move(onSucceeded)) {}

  Kind kind() const { return kind_; }
  // Shows the first failed check's notice and sends nothing, or sends.
  void confirm(const QString& oldPwd, const QString& newPwd, const QString& repeatNewPwd);

 private:
  Kind kind_;
  std::function<void()> onSucceeded_;
};
