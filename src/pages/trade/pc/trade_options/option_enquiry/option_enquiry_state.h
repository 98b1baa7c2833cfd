#pragma once

#include "pages/main/focus_node.h"
#include "pages/main/text_controller.h"
#include "pages/splash/splash_state.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the request-for-quote form shows and keeps. The notional is in units
// of 10,000 and may hold "," separators.
struct OptionEnquiryState {
  enum Group { kStructs = 0, kPeriods = 1 };
  static constexpr int kMaxTicks = 3;

  QList<StockRef> searchResults;
  bool isStockChosen = false;
  FocusNode searchFocusNode;
  // The whole form: taken when first shown, and by a tap outside the fields.
  FocusNode pageFocusNode;
  FocusNode principalFocusNode, structFocusNode, periodFocusNode, remarkFocusNode;
  QString selectedCode;
  TextController stockController;
  TextController principalController;
  TextController structController;
  TextController periodController;
  TextController remarkController;
  // The stored user's `organUserType`; -1 until it is known.
  qint64 organUserType = -1;
  StockRef selectedStock;  // kept by reset
  const QStringList structList{"8080", "9090", "90%", "95%", "100%", "103%", "105%", "110%"};
  QList<bool> structSelectList = QList<bool>(8, false);
  const QStringList periodList{"0.5M", "1M", "2M", "3M", "6M", "12M"};
  QList<bool> periodSelectList = QList<bool>(6, false);
  bool isStructCustom = false;
  bool isPeriodCustom = false;
  const QStringList exerciseList{"T+5", "T+1"};
  int exerciseIndex = 0;
  // The principal's currency; the page shows its unit in the language of the
  // moment (OptionEnquiryLogic::principalUnitOf).
  QString principalCurrency;

  // Whether any field of the form (or the form itself) holds the focus.
  bool formHasFocus() const {
    for (const FocusNode* node :
         {&pageFocusNode, &searchFocusNode, &principalFocusNode, &structFocusNode, &periodFocusNode, &remarkFocusNode})
      if (node->hasFocus()) return true;
    return false;
  }
  // The buttons show for every user but an operator without rights (-1).
  bool showsButtons() const { return organUserType != -1; }
};
