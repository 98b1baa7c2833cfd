#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QStackedLayout;
class WalletCells;
struct MainState;

// The overview's user card. Without a trade account (`loginType` 0) a box
// invites to open one; otherwise the card shows the user, the securities
// account and the wallet totals.
class MyAccountForPage final : public QWidget {
 public:
  MyAccountForPage(std::function<void()> onOpenAccount, QWidget* parent);

  // The user and the account ("UserAccount"); answers how many texts changed.
  int refreshUser(const MainState& state);
  // The wallet totals ("UnitAsset").
  int refreshWallet(const MainState& state);
  void restyle();

  bool showsNoAccount() const;
  QWidget* noAccountBox() const { return noAccount_; }
  WalletCells* walletCells() const { return wallet_; }
  QLabel* userIdValue() const { return userId_; }
  QLabel* accountValue() const { return account_; }
  QLabel* notLoggedIn() const { return notLoggedIn_; }

 private:
  QWidget* buildCard();
  QLabel* addField(QWidget* parent, class QHBoxLayout* row, const char* key);

  QStackedLayout* stack_;
  QWidget* noAccount_;
  QWidget* card_;
  QLabel* logo_;
  QLabel* name_;
  QLabel* gender_;
  QLabel* userId_;
  QLabel* account_;
  QLabel* notLoggedIn_;
  QLabel* currency_;
  QList<std::pair<QLabel*, const char*>> fieldLabels_;
  WalletCells* wallet_;
  QString genderImage_;
};
