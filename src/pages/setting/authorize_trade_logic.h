#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Grants (not granted now) or revokes (granted now) the automatic
// trade-account login with the MD5 of the trade password. After the server
// accepted, the stored user is updated (and awaited), the toast shows and
// `onSucceeded` gets the new state. Replies are dropped once it is gone.
class AuthorizeTradeLogic final : public QObject {
  Q_OBJECT
 public:
  AuthorizeTradeLogic(bool granted, std::function<void(bool)> onSucceeded, QObject* parent = nullptr)
      : QObject(parent), granted_(granted), onSucceeded_(std::move(onSucceeded)) {}

  bool granted() const { return granted_; }
  void confirm(const QString& tradePassword);

 private:
  bool granted_;
  std::function<void(bool)> onSucceeded_;
};
