#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class MyAlertButtonPage;
class MyAlertFieldPage;
class OptionContractModel;
class OptionContractTable;
class ContractListLogic;
class RuvoButtonPage;
class WrappingRow;
struct OptionsPositionInfo;

// A contract list tab (options or receipts): the filter bar and the contract
// table with live prices. Draws the controller's state and forwards input;
// "行权" opens the exercise order dialog, "详情" the detail dialog.
class ContractListPage : public QWidget {
 public:
  static constexpr int kBarHeight = 46;
  // The status title's width, wider for a longer translation.
  static constexpr int kStatusTitleWidth = 50;
  static constexpr int kChooserHeight = 26;
  static constexpr int kChooserWidth = 180;
  static constexpr int kPopWidth = 180;
  static constexpr int kPopHeight = 120;

  // Registers the controller (or takes the registered one) and builds;
  // showing the page does it the first time.
  void ensureBuilt();

  ContractListLogic* logic() const;
  OptionContractTable* table() const { return table_; }
  OptionContractModel* model() const;
  MyAlertFieldPage* contractNoField() const { return contractNo_; }
  MyAlertFieldPage* codeOrNameField() const { return codeOrName_; }
  MyAlertButtonPage* statusChooser() const { return status_; }
  RuvoButtonPage* queryButton() const { return query_; }
  RuvoButtonPage* resetButton() const { return reset_; }
  void showStatusChoices();

 protected:
  struct Kind {
    QString structureTitleKey;
    bool exerciseLink = true;
    // The registered controller, or a new one put now.
    std::function<ContractListLogic*()> findOrPut;
    std::function<void(QWidget* window, const OptionsPositionInfo& record, qint64 status)> openDetail;
  };
  ContractListPage(Kind kind, QWidget* parent);

  void showEvent(QShowEvent* event) override;

 private:
  void buildBar();
  // Texts, widths and colours of the bar for the current theme and language.
  void restyleBar();
  void refreshBar();
  void openExercise(const OptionsPositionInfo& contract);

  Kind kind_;
  int owner_;
  QPointer<ContractListLogic> logic_;
  WrappingRow* bar_ = nullptr;
  MyAlertFieldPage* contractNo_ = nullptr;
  MyAlertFieldPage* codeOrName_ = nullptr;
  MyAlertButtonPage* status_ = nullptr;
  RuvoButtonPage* query_ = nullptr;
  RuvoButtonPage* reset_ = nullptr;
  int statusTitleWidth_ = kStatusTitleWidth;
  OptionContractTable* table_ = nullptr;
};

// The option tab's "持仓合约": options, with "行权" where a contract offers it.
class OptionTradePage final : public ContractListPage {
 public:
  explicit OptionTradePage(QWidget* parent = nullptr);
};
