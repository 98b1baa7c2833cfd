#pragma once

#include "services/bean/funds/bank_list_model.h"

#include <QObject>

class QWidget;

#include <functional>

struct DBUser;

// What the card tab reads of the stored user and the account, behind
// functions so that tests answer them; each answers while `context` lives.
struct BankCardSources {
  std::function<void(QObject* context, std::function<void(const DBUser&)>)> user;
  std::function<void(QObject* context, std::function<void(bool)>)> stockEnabled;
  std::function<void(QObject* context, std::function<void(bool)>)> frozen;

  static BankCardSources real();
};

// The dialogs the card tab's actions open (each a modal dialog over the
// main window); an empty entry opens nothing.
struct BankCardDialogs {
  std::function<void()> personalForm;
  std::function<void()> corporateForm;
  std::function<void()> personalView;
  std::function<void(const BankListModel& card)> corporateView;
  std::function<void()> deleteCode;

  // Over the window of `anchor` (the card tab), else the active window.
  static BankCardDialogs real(QWidget* anchor = nullptr);
};
