/*
 * Makes the text of a refusal, through the translation tables or straight from its key.
 */
#include "pages/trade/pc/trade_stock/manager/refusal.h"

#include "utils/translation/texts.h"

QString Refusal::text() const { return translated ? Texts::tr(key, args) : Texts::fill(key, args); }
