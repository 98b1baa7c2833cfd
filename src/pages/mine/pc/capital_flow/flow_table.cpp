/*
 * Decides which columns a record type has, and what each cell says and in which tone. columns and
 * cells both branch on the type's layout: deposits and exchanges have eight paired columns, the
 * other types six general ones. Cells and columns are matched by position alone, so a change of
 * order in one must be made in the other. Titles stay text keys, while the server's words are
 * translated as the cells are made, so a new language needs the cells made again.
 */
#include "pages/mine/pc/capital_flow/flow_table.h"

#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace FlowTable {
namespace {

QString textOf(const std::optional<QString>& text) { return text.value_or(QString()); }

// The row's type as the server words it, in the current language.
QString typeOf(const FundDetailsInfo& row) { return Texts::serverWord(textOf(row.typestr)); }

// Two decimals with separators; an absent amount counts as 0 and a text
// that is no number stays as it is.
QString fixedAmount(const std::optional<QString>& text) {
  return QDUtils::formatMoney(text.value_or(QStringLiteral("0")), 2);
}

Cell statusCell(const FundDetailsInfo& row) {
  const QString status = textOf(row.statusStr);
  // The tone is taken from the server's own word, because statusTone compares with that and would
  // not know a translated one.
  return Cell{Texts::serverWord(status), FlowTable::statusTone(status)};
}

// Builds the eight columns in the order that depositCells and exchangeCells fill: two pairs of
// currency and amount, the fifth column, status and two times.
QList<Column> pairedColumns(const char* out, const char* outMoney, const char* in, const char* inMoney,
                            const char* fifth, const char* time) {
  return {{QString::fromUtf8(out), 2},     {QString::fromUtf8(outMoney), 2}, {QString::fromUtf8(in), 2},
          {QString::fromUtf8(inMoney), 2}, {QString::fromUtf8(fifth), 2},    {QStringLiteral("状态"), 2},
          {QString::fromUtf8(time), 3},    {QStringLiteral("审核时间"), 3}};
}

QList<Cell> depositCells(const FundDetailsInfo& row) {
  const QString arrived = textOf(row.targetMoney);
  return {{textOf(row.currency)},
          {fixedAmount(row.money)},
          {textOf(row.targetCurrency)},
          {arrived.isEmpty() ? QStringLiteral("--") : QDUtils::formatMoney(arrived, 2)},
          {typeOf(row)},
          statusCell(row),
          {textOf(row.createDate)},
          {textOf(row.checkdate)}};
}

QList<Cell> exchangeCells(const FundDetailsInfo& row) {
  // Without a received amount the cell stays blank here, where a deposit shows "--". The remark
  // below carries the flag that lets the row delegate show it as a tooltip.
  const QString received = textOf(row.targetMoney);
  return {{textOf(row.currency)},
          {fixedAmount(row.money)},
          {textOf(row.targetCurrency)},
          {received.isEmpty() ? QString() : QDUtils::formatMoney(received, 2)},
          {textOf(row.mark), Tone::kText, true},
          statusCell(row),
          {textOf(row.createDate)},
          {textOf(row.checkdate)}};
}

// A formed amount that shows a number (not "--" and not empty).
bool showsNumber(const QString& formed) { return !formed.isEmpty() && formed != QStringLiteral("--"); }

// Currency, amount, time and remark of a general-layout row.
struct GeneralParts {
  QString currency;
  Cell amount;
  QString time;
  QString remark;
};

// Takes the sign from the number in the raw amount, not from the formed text. An amount of "12.5"
// gets a plus in front and the gain tone, "-12.5" the loss tone and no added sign; zero, or a text
// that gives no number, stays plain.
GeneralParts profitLossParts(const FundDetailsInfo& row) {
  QString amount = FlowTable::moneyForm(row.money);
  Tone tone = Tone::kText;
  const std::optional<double> value = QDUtils::stringToDouble(textOf(row.money), 2);
  if (showsNumber(amount) && value && *value > 0) {
    amount.prepend(u'+');
    tone = Tone::kGain;
  } else if (showsNumber(amount) && value && *value < 0) {
    tone = Tone::kLoss;
  }
  return {textOf(row.currency), {amount, tone}, textOf(row.tradeTime), textOf(row.stockName) + textOf(row.stockCode)};
}

GeneralParts transferParts(const FundDetailsInfo& row) {
  QString amount = FlowTable::moneyForm(row.money);
  // Direction 2 is shown as a minus. The check keeps the sign off an absent amount, which would
  // turn from "--" into "---".
  if (row.direction == 2 && showsNumber(amount)) amount.prepend(u'-');
  return {textOf(row.currency), {amount}, textOf(row.createDate), textOf(row.mark)};
}

GeneralParts creditParts(const FundDetailsInfo& row, const QString& remark) {
  // An amount that is present gets the gain tone whatever its value; its sign is not looked at.
  const Tone tone = textOf(row.targetMoney).isEmpty() ? Tone::kText : Tone::kGain;
  return {textOf(row.targetCurrency), {FlowTable::moneyForm(row.targetMoney), tone}, textOf(row.createDate), remark};
}

// Picks the fields that differ between the general types. Fees and profit or loss rows take the
// trade time and build the remark from stock name and code, while the others take the creation
// date; dividends, interest and the option types show the target currency and amount.
GeneralParts generalParts(FlowKind kind, const FundDetailsInfo& row) {
  switch (kind) {
    case FlowKind::kFee:
      return {textOf(row.currency),
              {FlowTable::moneyForm(row.money)},
              textOf(row.tradeTime),
              textOf(row.stockName) + textOf(row.stockCode)};
    case FlowKind::kProfitLoss: return profitLossParts(row);
    case FlowKind::kFundTransfer:
    case FlowKind::kInstitutionTransfer: return transferParts(row);
    case FlowKind::kDividend: return creditParts(row, typeOf(row));
    case FlowKind::kInterest: return creditParts(row, textOf(row.mark));
    case FlowKind::kOptionPremium:
    case FlowKind::kOptionIncome:
      return {textOf(row.targetCurrency),
              {QDUtils::getOptionStr(textOf(row.targetMoney))},
              textOf(row.createDate),
              textOf(row.mark)};
    // Deposits and exchanges would land here too, but cells has already returned for their
    // layouts.
    default:  // withdrawals
      return {textOf(row.currency), {FlowTable::moneyForm(row.money)}, textOf(row.createDate), typeOf(row)};
  }
}

}  // namespace
}  // namespace FlowTable

QList<FlowTable::Column> FlowTable::columns(FlowKind kind) {
  switch (FlowRecordTypes::of(kind).layout) {
    case FlowLayout::kDeposit: return pairedColumns("发起币种", "发起金额", "到账币种", "到账金额", "类型", "发起时间");
    case FlowLayout::kExchange:
      return pairedColumns("换出币种", "换汇换出", "换入币种", "换汇换入", "备注", "申请时间");
    case FlowLayout::kGeneral: break;
  }
  // Only the title differs for dividends; the value below it is still the creation date.
  const QString time = kind == FlowKind::kDividend ? QStringLiteral("发放日期") : QStringLiteral("发起时间");
  return {{QStringLiteral("币种2"), 2},
          {QStringLiteral("金额"), 2},
          {QStringLiteral("类型"), 2},
          {QStringLiteral("状态"), 2},
          {time, 3},
          {QStringLiteral("备注"), 4}};
}

QList<FlowTable::Cell> FlowTable::cells(FlowKind kind, const FundDetailsInfo& row) {
  switch (FlowRecordTypes::of(kind).layout) {
    case FlowLayout::kDeposit: return depositCells(row);
    case FlowLayout::kExchange: return exchangeCells(row);
    case FlowLayout::kGeneral: break;
  }
  const GeneralParts parts = generalParts(kind, row);
  // The type and the status are formed alike for all general rows, so they are added here and not
  // in generalParts.
  return {{parts.currency}, parts.amount, {typeOf(row)}, statusCell(row), {parts.time}, {parts.remark}};
}

QString FlowTable::moneyForm(const std::optional<QString>& text) {
  // An absent and an empty amount both end here, which also makes sure that `text` holds a value
  // when it is read below.
  if (textOf(text).isEmpty()) return QStringLiteral("--");
  return QDUtils::formatMoney(QDUtils::stringByValueString(*text));
}

// Compares whole words exactly as the server sends them. A word not named here, or an empty one,
// gets the plain text tone.
FlowTable::Tone FlowTable::statusTone(const QString& statusStr) {
  if (statusStr == QStringLiteral("入账中")) return Tone::kIncoming;
  if (statusStr == QStringLiteral("失败") || statusStr == QStringLiteral("拒绝")) return Tone::kRefused;
  static const QStringList pending{QStringLiteral("处理中"), QStringLiteral("待审核"), QStringLiteral("登记"),
                                   QStringLiteral("审核中")};
  return pending.contains(statusStr) ? Tone::kPending : Tone::kText;
}
