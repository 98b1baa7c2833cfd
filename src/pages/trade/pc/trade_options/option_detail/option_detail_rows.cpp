/*
 * Builds the label-value rows of the option detail sheets and picks the height of their dialog.
 * `contract` and `receipt` supply their own leading rows and fee rows, and `sheet` sets the shared
 * rows around them, choosing some by whether the contract has ended. Labels stay untranslated
 * keys, while server words among the values are translated here. `exercise` does not use `sheet`
 * and formats no amounts.
 */
#include "pages/trade/pc/trade_options/option_detail/option_detail_rows.h"

#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace {

// An amount with `decimals` places and its currency; an empty amount counts 0.
QString detailAmount(const QString& text, int decimals, const QString& currency) {
  return QDUtils::formatMoney(text.isEmpty() ? QStringLiteral("0") : text, decimals) + u' ' + currency;
}

// The same for an optional number: a missing value shows as a formatted 0, not as "--".
QString detailAmount(const std::optional<double>& value, int decimals, const QString& currency) {
  return QDUtils::formatMoney(value.value_or(0.0), decimals) + u' ' + currency;
}

// An amount that reads "--" when the server left it empty.
QString amountOrDashes(const QString& text, int decimals, const QString& currency) {
  // Tested before `detailAmount`, which would turn the empty text into 0.
  return text.isEmpty() ? QStringLiteral("--") : detailAmount(text, decimals, currency);
}

// The rows every sheet shares from the notional to the current price, the
// dates and the ended contract's results; `middle` goes between the prices
// and the trade date (rate and fee).
struct SheetParts {
  QList<DetailRow> head;
  // Whether the row with the exercise price is listed. It stays off unless the caller sets it, as
  // `contract` does for one detail type.
  bool exercisePrice = false;
  QList<DetailRow> fees;
};

QList<DetailRow> sheet(const OptionsPositionInfo& r, qint64 status, const SheetParts& parts) {
  // An ended contract loses the exercisable notional, current price, exercise date and due date,
  // and gains the stop date, final price and settlement amount.
  const bool ended = status == OptionDetailRows::kEndedStatus;
  QList<DetailRow> rows = parts.head;
  // Amounts differ in currency: notionals use `principalCny`, prices use `cny`, and the fee and
  // settlement use `accountCurrency`.
  rows.append({QStringLiteral("名义本金"), detailAmount(r.principal, 0, r.principalCny)});
  if (!ended) rows.append({QStringLiteral("可行权名义本金"), amountOrDashes(r.canNominalPrincipal, 0, r.principalCny)});
  rows.append({QStringLiteral("期初价"), detailAmount(r.openPrice, 4, r.cny)});
  if (parts.exercisePrice) {
    // Only a null price becomes "0"; an empty text that is not null goes on as it is.
    const QString price = r.canNominalPrice.isNull() ? QStringLiteral("0") : r.canNominalPrice;
    rows.append({QStringLiteral("可行权价"), QDUtils::getEndResultStr(price, r.cny, 4)});
  }
  if (!ended) rows.append({QStringLiteral("现价2"), detailAmount(r.price, 2, r.cny)});
  rows.append(parts.fees);
  rows.append({QStringLiteral("交易日"), r.tradeDate});
  if (ended) {
    rows.append({QStringLiteral("终止日"), r.stopDate});
  } else {
    rows.append({QStringLiteral("可行权日"), r.canNominalDate});
    rows.append({QStringLiteral("到期日"), r.dueDate});
  }
  rows.append({QStringLiteral("状态"), Texts::serverWord(r.statusStr)});
  if (ended) {
    // An empty final price shows "--", whereas an empty settlement amount below shows as 0.
    rows.append({QStringLiteral("最终价格"), amountOrDashes(r.lastPrice, 4, r.cny)});
    rows.append({QStringLiteral("结算金额"), detailAmount(r.settleMoney, 2, r.accountCurrency)});
  }
  return rows;
}

QString underlyingText(const OptionsPositionInfo& r) { return r.commodity + u' ' + r.code; }

}  // namespace

namespace OptionDetailRows {

QList<DetailRow> contract(const OptionsPositionInfo& r, qint64 status, int detailType) {
  SheetParts parts;
  // In the type row, exactly 1 reads as a call and any other value as a put.
  parts.head = {{QStringLiteral("合约编号"), r.contractNo},
                {QStringLiteral("交易方向"), Texts::serverWord(r.buySelldirection)},
                {QStringLiteral("标的证券"), underlyingText(r)},
                {QStringLiteral("风格"), Texts::serverWord(r.optionStyleStr)},
                {QStringLiteral("类型"), Texts::tr(r.mType == 1.0 ? QStringLiteral("看涨") : QStringLiteral("看跌"))},
                {QStringLiteral("期限"), r.timeLimit},
                {QStringLiteral("合约结构"), r.structStr},
                {QStringLiteral("交易账户币种"), r.accountCurrency}};
  // Only detail type 0 lists the exercise price, and it does so for ended contracts too.
  parts.exercisePrice = detailType == 0;
  parts.fees = {{QStringLiteral("期权费率"), r.optionRate},
                {QStringLiteral("期权费"), detailAmount(r.optionFee, 2, r.accountCurrency)}};
  return sheet(r, status, parts);
}

QList<DetailRow> receipt(const OptionsPositionInfo& r, qint64 status) {
  SheetParts parts;
  // A receipt has no style or type row, and it shows `structStr` as its margin ratio where
  // `contract` shows the same field as the structure. The exercise price is left out, since the
  // flag keeps its default.
  parts.head = {{QStringLiteral("合约编号"), r.contractNo},
                {QStringLiteral("交易方向"), Texts::serverWord(r.buySelldirection)},
                {QStringLiteral("标的证券"), underlyingText(r)},
                {QStringLiteral("期限"), r.timeLimit},
                {QStringLiteral("保证金比例"), r.structStr},
                {QStringLiteral("收益比例"), r.proftRate},
                {QStringLiteral("交易账户币种"), r.accountCurrency}};
  parts.fees = {{QStringLiteral("票据费率"), r.optionRate},
                {QStringLiteral("票据费"), detailAmount(r.optionFee, 2, r.accountCurrency)}};
  return sheet(r, status, parts);
}

// The texts are shown as they arrive, without separators or a currency added; only the way of
// exercising is translated.
QList<DetailRow> exercise(const OptionExerciseInfo& e) {
  return {{QStringLiteral("行权方式"), Texts::serverWord(e.exerciseStyle)},
          {QStringLiteral("行权日期"), e.exerciseDate},
          {QStringLiteral("行权名义本金"), e.nominalPrincipal},
          {QStringLiteral("行权价格"), e.exercisePrice},
          {QStringLiteral("行权结算金额"), e.exerciseClearSum}};
}

// An id of 0 means that there is no review.
bool hasReview(const OptionsPositionInfo& r) { return r.checkOptionexerciseList.id != 0; }

int dialogHeight(const OptionsPositionInfo& r, qint64 status) {
  // This status decides alone, so reviews and exercises do not affect its height.
  if (status == OptionDetailRows::kAgreementStatus) return kUploadHeight;
  // Either a review or at least one exercise is enough for the taller dialog.
  return hasReview(r) || !r.optionexerciseList.isEmpty() ? kWithExercisesHeight : kPlainHeight;
}

}  // namespace OptionDetailRows
