#pragma once

// Where a form built on TradeFormLogic behaves otherwise than the trade
// page's buy and sell forms. The defaults are the trade page's; the quick
// order window's limit-only forms take quick().
struct TradeFormOptions {
  // The order-type chooser follows the settings' algorithm switch.
  bool followsAlgorithmSwitch = true;
  // The sell form reloads its rules whenever the main window rebuilt the positions.
  bool followsPositionRefresh = true;
  // After the user, the stored securities trade account is read into `accountNo`.
  bool readsTradeAccount = false;
  // The sell form asks the rules again just before it asks the snapshot.
  bool sellRulesAgainBeforeSnapshot = false;
  // An organisation user (or one of unknown type) never orders from the form,
  // whatever the customer's configuration says.
  bool organUserNeverOrders = false;
  // The confirm dialog shows the side as the text "（买）"/"（卖）" (else
  // built around the text "买").
  bool sideTextAsIs = false;
  // Return and Tab from the last fraction leave the focus on the form itself
  // (`pageFocus`) rather than on the order-type chooser.
  bool restFocusOnPage = false;

  static TradeFormOptions quick() {
    TradeFormOptions o;
    o.followsAlgorithmSwitch = false;
    o.followsPositionRefresh = false;
    o.readsTradeAccount = true;
    o.sellRulesAgainBeforeSnapshot = true;
    o.organUserNeverOrders = true;
    o.sideTextAsIs = true;
    o.restFocusOnPage = true;
    return o;
  }
};
