#pragma once

#include <QObject>

#include <functional>

// What the account overview's actions open, kept behind functions so that its
// controller holds no widget code. The four money dialogs are filled in by
// the issues that build them; an empty entry opens nothing. `real()` builds
// the statements, rates and fund-field dialogs over the active window.
struct AccountOpeners {
  std::function<void()> deposit;
  std::function<void()> cash;
  std::function<void()> hh;
  std::function<void()> transfer;
  std::function<void()> statement;
  std::function<void()> todayRate;
  std::function<void()> assetDesc;
  // Whether the stored user is frozen, answered while `context` lives.
  std::function<void(QObject* context, std::function<void(bool frozen)>)> isFrozen;

  static AccountOpeners real();
};
