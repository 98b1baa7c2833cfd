#pragma once

#include <QPointer>
#include <QWidget>

class MyAlertButtonPage;
class MyAlertFieldPage;
class OptionQueryDelegate;
class OptionQueryLogic;
class OptionQueryModel;
class QTreeView;
class RuvoButtonPage;
class SidewaysRows;
class WrappingRow;

// The "询价" list tab of the option tab: the filter bar, the column titles and
// the two-level list of enquiries with their quotes, scrolling sideways
// together where the tab is narrower than the columns need. Draws the
// controller's state and forwards input; "下单" opens the open order dialog.
class OptionQueryPage final : public QWidget {
 public:
  static constexpr int kBarHeight = 46;
  static constexpr int kPopWidth = 120;
  static constexpr int kPopHeight = 90;
  static constexpr int kStatusLabel = 40;
  static constexpr int kTimeLabel = 70;
  static constexpr int kChooserWidth = 100;

  explicit OptionQueryPage(QWidget* parent = nullptr);

  // Registers the controller (or takes the registered one) and builds;
  // showing the page does it the first time.
  void ensureBuilt();

  OptionQueryLogic* logic() const;
  QTreeView* tree() const { return tree_; }
  OptionQueryModel* model() const { return model_; }
  OptionQueryDelegate* delegate() const { return delegate_; }
  MyAlertFieldPage* searchField() const { return search_; }
  MyAlertButtonPage* statusChooser() const { return status_; }
  MyAlertButtonPage* timeChooser() const { return time_; }
  RuvoButtonPage* button(int i) const { return buttons_[i]; }  // 查询, 重置, 模板, 导入
  void showStatusChoices();
  void showTimeChoices();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildBar();
  // Texts, widths and colours of the bar for the current theme and language.
  void restyleBar();
  void refreshBar();
  void followExpansion();
  void openOrder(const class InquiryInfo& item);

  int owner_;
  QPointer<OptionQueryLogic> logic_;
  WrappingRow* bar_ = nullptr;
  QWidget* header_ = nullptr;
  MyAlertFieldPage* search_ = nullptr;
  MyAlertButtonPage* status_ = nullptr;
  MyAlertButtonPage* time_ = nullptr;
  RuvoButtonPage* buttons_[4] = {};
  int statusTitleWidth_ = kStatusLabel;
  int timeTitleWidth_ = kTimeLabel;
  QTreeView* tree_ = nullptr;
  SidewaysRows* rows_ = nullptr;
  OptionQueryModel* model_ = nullptr;
  OptionQueryDelegate* delegate_ = nullptr;
};
