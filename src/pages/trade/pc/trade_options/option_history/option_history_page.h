#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class EndedContractsLogic;
class MyAlertFieldPage;
class OptionContractModel;
class OptionContractTable;
class QLabel;
class RuvoButtonPage;
class WrappingRow;
struct OptionsPositionInfo;

// A terminated-contracts list tab: the filter bar (contract number,
// name/code, the trade-date range box, "查询", "重置") and the sixteen-column
// table whose "详情" opens the detail dialog. Draws the controller's state
// and forwards input.
class EndedContractsPage : public QWidget {
 public:
  static constexpr int kBarHeight = 46;
  static constexpr int kDateBoxWidth = 195;
  static constexpr int kDateBoxHeight = 26;

  // Registers the controller (or takes the registered one) and builds;
  // showing the page does it the first time.
  void ensureBuilt();

  EndedContractsLogic* logic() const;
  OptionContractTable* table() const { return table_; }
  OptionContractModel* model() const;
  MyAlertFieldPage* contractNoField() const { return contractNo_; }
  MyAlertFieldPage* codeOrNameField() const { return codeOrName_; }
  QLabel* dateBox() const { return dateBox_; }
  RuvoButtonPage* queryButton() const { return query_; }
  RuvoButtonPage* resetButton() const { return reset_; }
  // The range picker over the window (a click on the date box).
  void showDataRangeDialog();

 protected:
  struct Kind {
    QString structureTitleKey;
    // The registered controller, or a new one put now.
    std::function<EndedContractsLogic*()> findOrPut;
    std::function<void(QWidget* window, const OptionsPositionInfo& record, qint64 status)> openDetail;
  };
  EndedContractsPage(Kind kind, QWidget* parent);

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildBar();
  // Texts, colours and content of the bar for the current theme and language.
  void restyleBar();
  void refreshBar();

  Kind kind_;
  int owner_;
  QPointer<EndedContractsLogic> logic_;
  WrappingRow* bar_ = nullptr;
  MyAlertFieldPage* contractNo_ = nullptr;
  MyAlertFieldPage* codeOrName_ = nullptr;
  QLabel* rangeTitle_ = nullptr;
  QLabel* dateBox_ = nullptr;
  RuvoButtonPage* query_ = nullptr;
  RuvoButtonPage* reset_ = nullptr;
  OptionContractTable* table_ = nullptr;
};

// The option tab's "历史合约": terminated options, detail without the exercise price.
class OptionHistoryPage final : public EndedContractsPage {
 public:
  explicit OptionHistoryPage(QWidget* parent = nullptr);
};
