#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class ChooseButtonPage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class OptionEnquiryLogic;
class QLabel;
class RuvoButtonPage;
class SearchCodePopView;

// The request-for-quote form in the "询价" pane of the option tab: the
// underlying and the notional, the structure and period chips with their
// custom entries, the exercise chooser, the remark and the two buttons. It
// draws the controller's state and forwards every input to it.
class OptionEnquiryPage final : public QWidget {
 public:
  static constexpr int kLabelWidth = 66;
  static constexpr int kSearchWidth = 200;
  static constexpr int kPrincipalWidth = 180;
  static constexpr int kUnitWidth = 74;  // holds "x10K HKD" as well as "万 HKD"
  static constexpr int kCustomWidth = 130;
  // Outside zh_CN the hint "Please enter" (88 wide) takes its whole width.
  static constexpr int kCustomWidthOther = 136;
  static constexpr int kExerciseWidth = 155;
  static constexpr int kExercisePopHeight = 60;
  static constexpr int kRemarkWidth = 470;
  static constexpr int kButtonWidth = 120;
  static constexpr int kButtonGap = 50;
  static constexpr int kColumnWidth = 288;
  static constexpr int kInset = 6;
  static constexpr int kTickSize = 16;

  // When first shown, registers a new controller under the route `owner`
  // unless one is registered (the one registered stays in use) and builds.
  explicit OptionEnquiryPage(int owner, QWidget* parent = nullptr);
  void ensureBuilt();

  OptionEnquiryLogic* logic() const;
  SearchCodePopView* searchView() const { return search_; }
  MyAlertFieldPage* principalField() const { return principal_; }
  MyAlertFieldPage* customField(int group) const { return custom_[group]; }
  QLabel* customTick(int group) const { return customTick_[group]; }
  ChooseButtonPage* chip(int group, int index) const { return chips_[group].value(index); }
  MyAlertButtonPage* exerciseChooser() const { return exercise_; }
  MyAlertFieldPage* remarkField() const { return remark_; }
  RuvoButtonPage* submitButton() const { return submit_; }
  RuvoButtonPage* resetButton() const { return reset_; }
  // Opens the exercise choices under the chooser.
  void showExerciseChoices();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* buildGroup(int group, QWidget* parent);
  void refresh();

  int owner_;
  QPointer<OptionEnquiryLogic> logic_;
  QWidget* content_ = nullptr;
  SearchCodePopView* search_ = nullptr;
  MyAlertFieldPage* principal_ = nullptr;
  QList<ChooseButtonPage*> chips_[2];
  QLabel* customTick_[2] = {nullptr, nullptr};
  MyAlertFieldPage* custom_[2] = {nullptr, nullptr};
  MyAlertButtonPage* exercise_ = nullptr;
  MyAlertFieldPage* remark_ = nullptr;
  RuvoButtonPage* submit_ = nullptr;
  RuvoButtonPage* reset_ = nullptr;
  int exerciseTitleWidth_ = kLabelWidth;
  bool focusedOnce_ = false;
};
