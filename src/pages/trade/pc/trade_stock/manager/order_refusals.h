/*
 * Declares the refusals as plain functions that each return a new value. Where one takes a number,
 * the caller passes the figure the user should be told, such as the limit that was passed, and not
 * the quantity that was typed.
 */
#pragma once

#include "pages/trade/pc/trade_stock/manager/refusal.h"

// The messages of the order checks and steps, with their fill values.
namespace OrderRefusals {

Refusal frozen();
Refusal noSecurity();
Refusal notTradable();
Refusal noPrice();
Refusal noQuantity();
Refusal zeroPrice();
Refusal priceNotPositive();
Refusal maxQuantity(qint64 most);
Refusal minQuantity(qint64 least);
Refusal starMinimum(qint64 least);
Refusal amountAbove(qint64 maxNum, const QString& currency);
Refusal notWholeHands(qint64 hand);
Refusal mustBe(qint64 quantity);
Refusal maxSellable(qint64 most);
Refusal oddLotsOnlyBelow(qint64 minValue);
Refusal badConfiguration();
Refusal noTriggerPrice();
Refusal startBeforeOpen();
Refusal endTooLate();
Refusal noContinuousTrading();
Refusal startNotAfterNow();
Refusal endBeforeStart();

}  // namespace OrderRefusals
