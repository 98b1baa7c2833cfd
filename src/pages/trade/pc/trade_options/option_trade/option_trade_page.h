#pragma once

#include <QPointer>
#include <QWidget>

class MyAlertButtonPage;
class MyAlertFieldPage;
class OptionContractModel;
class OptionContractTable;
class OptionTradeLogic;
class RuvoButtonPage;
struct OptionsPositionInfo;

// The "持仓合约" list tab of the option tab: the filter bar and the contract
// table with live prices. Draws the controller's state and forwards input;
// "行权" opens the exercise order dialog, "详情" the contract detail.
class OptionTradePage final : public QWidget {
 public:
  static constexpr int kBarHeight = 46;
  static constexpr int kFieldHeight = 28;
  static constexpr int kFieldWidth = 150;
  static constexpr int kChooserHeight = 26;
  static constexpr int kChooserWidth = 180;
  static constexpr int kPopWidth = 180;
  static constexpr int kPopHeight = 120;
  static constexpr int kButtonWidth = 50;

  explicit OptionTradePage(QWidget* parent = nullptr);

  // Registers the controller (or takes the registered one) and builds;
  // showing the page does it the first time.
  void ensureBuilt();

  OptionTradeLogic* logic() const;
  OptionContractTable* table() const { return table_; }
  OptionContractModel* model() const;
  MyAlertFieldPage* contractNoField() const { return contractNo_; }
  MyAlertFieldPage* codeOrNameField() const { return codeOrName_; }
  MyAlertButtonPage* statusChooser() const { return status_; }
  RuvoButtonPage* queryButton() const { return query_; }
  RuvoButtonPage* resetButton() const { return reset_; }
  void showStatusChoices();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildBar();
  void refreshBar();
  void openExercise(const OptionsPositionInfo& contract);

  int owner_;
  QPointer<OptionTradeLogic> logic_;
  QWidget* bar_ = nullptr;
  MyAlertFieldPage* contractNo_ = nullptr;
  MyAlertFieldPage* codeOrName_ = nullptr;
  MyAlertButtonPage* status_ = nullptr;
  RuvoButtonPage* query_ = nullptr;
  RuvoButtonPage* reset_ = nullptr;
  int statusTitleWidth_ = 50;
  OptionContractTable* table_ = nullptr;
};
