#pragma once

#include "pages/splash/insertion_ordered_map.h"
#include "pages/splash/splash_state.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_layout.h"

#include <QPointer>
#include <QWidget>

#include <array>

class AddSubButtonPage;
class FieldDisablePage;
class FrameCoalescer;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SearchCodePopView;
class TradeFormLogic;
class TradeQFPage;
class TradeQuickNumPage;
class TradeSharesView;
class TradeTimeSelect;

// The view both order forms share: a scrolling column of order entries
// (325 wide) with the submit button below it, a 1-px divider and the order
// book (260 wide). It only draws the controller's state and forwards input;
// rebuilds come once per frame however many quotes arrive. Tab and Return
// are the controller's (through the main window's key event): the form
// never moves the focus or presses a button on them itself.
class TradeFormPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumnWidth = 325;
  static constexpr int kDividerWidth = 1;
  static constexpr int kButtonWidth = 160;
  static constexpr int kButtonHeight = 26;
  static constexpr int kButtonRadius = 3;
  static constexpr int kButtonFontPx = 14;
  static constexpr int kBottomGap = TradeFormLayout().bottomGap;
  static constexpr int kRowGap = TradeFormLayout().rowGap;
  static constexpr int kQfiiRowGap = TradeFormLayout().qfiiRowGap;
  static constexpr int kAlgoRowGap = 10;
  static constexpr int kFigureIndent = 100;
  static constexpr int kFigureFontPx = 12;
  static constexpr int kCurrencyGap = 10;
  static constexpr int kChooserWidth = 200;
  static constexpr int kConditionWidth = 100;
  static constexpr int kTriggerGap = 10;
  static constexpr int kTriggerFieldWidth = 90;
  static constexpr int kFractionGap = 10;

  // The chooser rows, each rebuilt with the theme and the language.
  enum class Chooser { TradeType, Condition, PriceType, MarketType };

  TradeFormLogic* formLogic() const { return logic_; }

  const TradeFormLayout& layout() const { return layout_; }
  // Nothing when the layout leaves the row out.
  MyAlertButtonPage* tradeTypeRow() const { return chooser(Chooser::TradeType); }
  FieldDisablePage* accountRow() const { return account_; }
  MyAlertButtonPage* priceTypeRow() const { return chooser(Chooser::PriceType); }
  MyAlertButtonPage* chooser(Chooser which) const { return choosers_[size_t(which)]; }
  // The rows of algorithmic orders: the window, the trigger (condition and
  // price) and the price type; the price row gives way to the level chooser
  // for a market price.
  TradeTimeSelect* timeRow() const { return times_; }
  QWidget* triggerRow() const { return triggerRow_; }
  MyAlertFieldPage* triggerPriceField() const { return triggerPrice_; }
  QWidget* priceLine() const { return priceLine_; }
  // The gap under the fractions.
  int fractionGap() const;
  SearchCodePopView* searchRow() const { return search_; }
  AddSubButtonPage* priceRow() const { return price_; }
  QLabel* currencyLabel() const { return currency_; }
  AddSubButtonPage* numRow() const { return num_; }
  QLabel* countTitle() const { return countTitle_; }
  QLabel* countValue() const { return countValue_; }
  TradeQuickNumPage* fractions() const { return fractions_; }
  // The figure rows under the fractions: buy margin and ratio, sell amount.
  QLabel* figureLine(int index) const;
  TradeQFPage* qfiiNotice() const { return qfii_; }
  // Nothing for a user who may not order from the form.
  QPushButton* submitButton() const;
  TradeSharesView* book() const { return book_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The heights of the gaps between the rows, top to bottom.
  QList<int> rowGaps() const;
  FrameCoalescer* coalescer() const { return coalescer_; }
  int bookRefreshes() const { return bookRefreshes_; }

  // Texts and colours after a language or theme switch.
  void restyle();

 protected:
  // `universe` null: the universe of the registered start-up state. The side's
  // constructor finishes with restyle(), once figures() can be called.
  TradeFormPage(TradeFormLogic* logic, const InsertionOrderedMap<StockRef>* universe, QWidget* parent,
                const TradeFormLayout& layout = TradeFormLayout());

  // What the side shows under the quantity and under the fractions.
  struct Figures {
    QString countTitle;  // a text key
    QString countValue;
    QList<QPair<QString, QString>> lines;  // (text key, value)
  };
  virtual Figures figures() const = 0;

  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build(const InsertionOrderedMap<StockRef>* universe);
  QWidget* buildColumn(const InsertionOrderedMap<StockRef>* universe);
  void refresh();
  // The submit button shows only while its controller is there and the customer may order.
  void followRights();
  void refreshFigures();
  void restyleButton();
  QString accountText() const;
  void placeChooser(Chooser which);
  void placeTriggerField();
  void tapChooser(Chooser which);

  QPointer<TradeFormLogic> logic_;
  TradeFormLayout layout_;
  FrameCoalescer* coalescer_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TradeQFPage* qfii_ = nullptr;
  FieldDisablePage* account_ = nullptr;
  std::array<MyAlertButtonPage*, 4> choosers_ = {};
  std::array<QWidget*, 4> chooserSlots_ = {};
  TradeTimeSelect* times_ = nullptr;
  QWidget* triggerRow_ = nullptr;
  QWidget* triggerSlot_ = nullptr;
  MyAlertFieldPage* triggerPrice_ = nullptr;
  int triggerDecimals_ = -1;
  QWidget* priceLine_ = nullptr;
  QWidget* fractionGap_ = nullptr;
  QList<QWidget*> gaps_;
  SearchCodePopView* search_ = nullptr;
  AddSubButtonPage* price_ = nullptr;
  QLabel* currency_ = nullptr;
  AddSubButtonPage* num_ = nullptr;
  QLabel* countTitle_ = nullptr;
  QLabel* countValue_ = nullptr;
  TradeQuickNumPage* fractions_ = nullptr;
  QList<QLabel*> figureTitles_;
  QList<QLabel*> figureValues_;
  QPushButton* submit_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  TradeSharesView* book_ = nullptr;
  bool bookDirty_ = true;
  int bookRefreshes_ = 0;
};
