#pragma once

#include "widgets/form/input_filter_line_edit.h"

#include <QPointer>
#include <QWidget>

#include <array>

class HistoryListPage;
class QLabel;
class QPushButton;
class QStackedWidget;
class RadioListTileSuper;
class TradeHistoryLogic;

// The list tab "历史" of the stock tab: the notice line, the filter row
// (the three list radios, the search field, the date box and "查询"/"导出")
// and the three lists as pages, each built, and its controller started, the
// first time it shows, under the route the frame was built for. Takes the focus from the search field when its
// controller asks.
class TradeHistoryPage final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kNoticeGap = 20;
  static constexpr int kFilterHeight = 46;
  static constexpr int kRadioWidth = 110;
  static constexpr int kRadioTitleRoom = 16;  // between the radio and its title, and after it
  static constexpr int kFieldWidth = 180;
  // Where the lists area is narrower than the row (English at 1366 px), the
  // search field gives way down to this (its hint, short in every language,
  // still whole), and
  // the date box down to the other (its dates, 137 px, with room around them).
  static constexpr int kFieldLeastWidth = 100;
  static constexpr int kDateLeastWidth = 160;
  static constexpr int kBoxHeight = 26;
  static constexpr int kButtonWidth = 50;

  // Registers the frame's controller on the first build; later builds find it.
  static TradeHistoryPage* create(QWidget* parent = nullptr);
  TradeHistoryPage(TradeHistoryLogic* logic, QWidget* parent = nullptr);

  // Opens the date-range picker over the window, always in Chinese.
  void showDataRangeDialog();

  QWidget* notice() const { return notice_; }
  QLabel* noticeLabel() const { return noticeText_; }
  RadioListTileSuper* radio(int index) const { return radios_[index]; }
  InputFilterLineEdit* searchField() const { return search_; }
  QPushButton* dateBox() const { return dateBox_; }
  QPushButton* queryButton() const { return query_; }
  QPushButton* exportButton() const { return export_; }
  QStackedWidget* pages() const { return pages_; }
  // The list page of index 0-2, once built.
  HistoryListPage* listPage(int index) const { return lists_[index]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildFilterRow();
  void showPage(int index);
  void refreshHead();
  void restyle();
  void retitle();

  QPointer<TradeHistoryLogic> logic_;
  QWidget* notice_ = nullptr;
  QLabel* noticeText_ = nullptr;
  QWidget* filter_ = nullptr;
  std::array<RadioListTileSuper*, 3> radios_{};
  QList<QLabel*> labels_;
  InputFilterLineEdit* search_ = nullptr;
  QPushButton* dateBox_ = nullptr;
  QPushButton* query_ = nullptr;
  QPushButton* export_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<HistoryListPage*, 3> lists_{};
  int owner_ = 0;  // the route the frame was built for
};
