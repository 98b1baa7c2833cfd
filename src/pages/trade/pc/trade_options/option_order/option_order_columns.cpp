#include "pages/trade/pc/trade_options/option_order/option_order_columns.h"

#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <QFontMetrics>

namespace OptionOrderColumns {

const QList<Column>& columns() {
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

}  // namespace

namespace {

// A longer translation of the two links widens the actions column, and of
// the order types the type column.
QList<Column> widenedColumns() {
  QList<Column> list = columns();
  QFont links;
  links.setPixelSize(titleFontSize());
  links.setUnderline(true);
  Column& actions = list[kActions];
  actions.width =
      std::max(actions.width, translatedWidth(links, "详情") + kLinkGap + translatedWidth(links, "撤销") + 8);
  QFont cells;
  cells.setPixelSize(kCellFontSize);
  Column& type = list[kOrderType];
  type.width = std::max({type.width, translatedWidth(cells, "建仓") + 2 * kCellPadding + 1,
                         translatedWidth(cells, "行权") + 2 * kCellPadding + 1});
  return list;
}

}  // namespace

QList<QRect> cellRects(const QRect& row) {
  // Asked per row on every paint and hover: measured again only when the
  // language or the application's font changes.
  static QString measuredFor;
  static QList<Column> widened;
  const QString key = Texts::localeName() + u'|' + QFont().key();
  if (key != measuredFor) {
    widened = widenedColumns();
    measuredFor = key;
  }
  return OptionQueryColumns::cellRects(widened, row.adjusted(kPadding, 0, -kPadding, 0));
}

QRect cellBox(const QRect& cell) { return cell.adjusted(kCellPadding, 0, -kCellPadding, 0); }

QString amount(const QString& text, const QString& cny, int decimals) {
  return QDUtils::getOptionStr(text, u' ' + cny, decimals);
}

QString orderTypeText(std::optional<qint64> orderType) {
  return Texts::tr(orderType == 1 ? QStringLiteral("建仓") : QStringLiteral("行权"));
}

QStringList cellTexts(const UnderlyingOrderInfo& o) {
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
  const int total = first + (changeable ? kLinkGap + translatedWidth(font, "撤销") : 0);
  return QRect(actions.center().x() - total / 2, actions.top(), first, actions.height());
}

QRect revokeRect(const QRect& actions, const QFont& font) {
  const QRect first = detailRect(actions, font, true);
  return QRect(first.right() + 1 + kLinkGap, actions.top(), translatedWidth(font, "撤销"), actions.height());
}

}  // namespace OptionOrderColumns
