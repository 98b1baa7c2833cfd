/*
 * Lays out the twelve columns of the order list and makes the texts of their cells. Least widths
 * are measured from sample values in the fonts the rows use, and cellRects shares out a row's
 * width from them. Samples and real cells go through the same amount and orderTypeText, which
 * keeps the measured room in step with what is shown. The two link rectangles are computed here as
 * well, so painting and click testing can agree on them.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"

#include "pages/trade/pc/trade_options/option_order/option_order_list_state.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <QFontMetrics>

namespace OptionOrderColumns {

const QList<Column>& columns() {
  // An entry is a title, a fixed width and a share of the remaining room: "交易账户币种" takes 100,
  // "订单编号" takes 4 shares. The order must match the samples in measureOrderColumns and the texts
  // in cellTexts, and "操作" must stay at index kActions.
  static const QList<Column> list{
      {"订单编号", 0, 4},  {"交易账户币种", 100, 0}, {"标的代码", 0, 3},      {"标的名称", 0, 4},
      {"订单类型", 60, 0}, {"名义本金", 0, 5},       {"成交名义本金", 0, 5},  {"成交价", 0, 5},
      {"状态", 0, 4},      {"合约编号", 0, 4},       {"申请下单时间", 90, 0}, {"操作", 90, 0},
  };
  return list;
}

namespace {

int translatedWidth(const QFont& font, const char* key) {
  return QFontMetrics(font).horizontalAdvance(Texts::tr(QString::fromUtf8(key)));
}

QFont pixelFont(int size) {
  QFont font;
  font.setPixelSize(size);
  return font;
}

// Each column's widest expected value: an order number of the date and six
// digits, a name of six characters, a code of six digits, a notional of a
// hundred million, a price of four figures, every state.
QList<ColumnWidths::Column> measureOrderColumns() {
  const QFontMetrics metrics(pixelFont(kCellFontSize));
  const auto line = [&metrics](const QStringList& values) {
    return OptionColumns::lineRoom(metrics, values, kCellPadding);
  };
  const QString hkd = QStringLiteral("HKD");
  QStringList states;
  // Leaves out the filter's first entry, the one a reset selects, since it is not a state an order
  // shows.
  for (const QString& state : OptionOrderListState().statusList.mid(1)) states << Texts::serverWord(state);
  QFont links = pixelFont(titleFontSize());
  links.setUnderline(true);
  const QList<int> cells{
      line({QStringLiteral("OP20261231999999")}),
      line({hkd}),
      line({QStringLiteral("000000")}),
      line({QStringLiteral("海港科技控股")}),
      line({orderTypeText(1), orderTypeText(2)}),
      line({amount(QStringLiteral("100000000"), hkd, 0)}),
      line({amount(QStringLiteral("100000000"), hkd, 0)}),
      line({amount(QStringLiteral("9999.9999"), hkd, 4)}),
      // A state of several words on two lines ("Awaiting risk confirmation").
      OptionColumns::twoLineRoom(metrics, states, kCellPadding),
      line({QStringLiteral("OC99999999")}),
      // The date and its time on two lines, as the row is high enough for.
      OptionColumns::twoLineRoom(metrics, {QStringLiteral("2026-12-31 23:59:59")}, kCellPadding),
      // The links on one line, apart by their gap.
      translatedWidth(links, "详情") + kLinkGap + translatedWidth(links, "撤销") + 8,
  };
  return OptionColumns::measure(columns(), pixelFont(titleFontSize()), kCellPadding, cells);
}

const QList<ColumnWidths::Column>& measuredOrderColumns() {
  static OptionColumns::Measured columns(measureOrderColumns);
  return columns.get();
}

}  // namespace

QList<QRect> cellRects(const QRect& row) {
  // A row 1000 wide leaves 980 for the cells; leastRowWidth adds the same padding back, so the two
  // must change together.
  return OptionColumns::cellRects(measuredOrderColumns(), row.adjusted(kPadding, 0, -kPadding, 0));
}

int leastRowWidth() { return OptionColumns::leastWidth(measuredOrderColumns()) + 2 * kPadding; }

QRect cellBox(const QRect& cell) { return cell.adjusted(kCellPadding, 0, -kCellPadding, 0); }

QString amount(const QString& text, const QString& cny, int decimals) {
  return QDUtils::getOptionStr(text, u' ' + cny, decimals);
}

QString orderTypeText(std::optional<qint64> orderType) {
  // An order without a type compares unequal to 1 and so reads "行权".
  return Texts::tr(orderType == 1 ? QStringLiteral("建仓") : QStringLiteral("行权"));
}

QStringList cellTexts(const UnderlyingOrderInfo& o) {
  // The last text is blank because the delegate draws links there; it keeps the list as long as
  // columns().
  return {o.orderNo,
          o.accountCurrency,
          o.stockCode,
          o.stockName,
          orderTypeText(o.orderType),
          amount(o.principal, o.cny, 0),
          amount(o.principalDeal, o.cny, 0),
          amount(o.orderPriceDeal, o.cny, 4),
          Texts::serverWord(o.orderStateStr),
          o.contractNo.isEmpty() ? QStringLiteral("--") : o.contractNo,
          o.createDate,
          QString()};
}

int titleFontSize() { return Texts::localeName() == QLatin1String("zh_CN") ? 14 : 12; }

QRect detailRect(const QRect& actions, const QFont& font, bool changeable) {
  const int first = translatedWidth(font, "详情");
  // Centres the links as one group: with texts 28 wide and a gap of 10, the pair is 66 wide and
  // starts 33 left of the centre, while "详情" alone starts 14 left of it.
  const int total = first + (changeable ? kLinkGap + translatedWidth(font, "撤销") : 0);
  return QRect(actions.center().x() - total / 2, actions.top(), first, actions.height());
}

QRect revokeRect(const QRect& actions, const QFont& font) {
  const QRect first = detailRect(actions, font, true);
  // QRect::right() is the last pixel inside, hence the 1: a first link at 100, 28 wide, ends at
  // 127 and the second starts at 138.
  return QRect(first.right() + 1 + kLinkGap, actions.top(), translatedWidth(font, "撤销"), actions.height());
}

}  // namespace OptionOrderColumns
