#pragma once

// The rows and gaps of an order form's column. The defaults are the trade
// page's forms; the quick order window's limit-only forms take quick().
struct TradeFormLayout {
  // The order-type chooser ("委托类别") at the top.
  bool orderTypeRow = true;
  // The read-only securities account row ("交易账号") under the QFII notice.
  bool accountRow = false;
  // A price-type row above the price reading "限价", without an arrow, ignoring taps.
  bool fixedPriceTypeRow = false;
  // The gaps between the rows, and while the QFII notice shows.
  int rowGap = 24;
  int qfiiRowGap = 20;
  // Below the order button.
  int bottomGap = 10;

  static TradeFormLayout quick() {
    TradeFormLayout l;
    l.orderTypeRow = false;
    l.accountRow = true;
    l.fixedPriceTypeRow = true;
    l.rowGap = 20;
    // The notice's two or three lines take more than 15-px gaps give back: the
    // form would scroll its last line under the order button.
    l.qfiiRowGap = 10;
    l.bottomGap = 20;
    return l;
  }
};
