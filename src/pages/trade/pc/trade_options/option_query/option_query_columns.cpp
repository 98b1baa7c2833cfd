#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"

#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace OptionQueryColumns {

// The style and status columns hold the English words whole ("European", "Awaiting reply").
const QList<Column>& inquiryColumns() {
  static const QList<Column> columns{
      {"", kArrowWidth, 0},   {"标的名称", 0, 3}, {"标的代码", 0, 3},    {"名义本金", 0, 4},
      {"类型", 60, 0},        {"风格", 76, 0},    {"行权起始日", 90, 0}, {"询价时间", 0, 4},
      {"最后回复时间", 0, 4}, {"备注", 0, 4},     {"状态", 112, 0},      {"操作", 0, 5},
  };
  return columns;
}

const QList<Column>& itemColumns() {
  static const QList<Column> columns{
      {"标的名称", 0, 3}, {"标的代码", 0, 3}, {"名义本金", 0, 3}, {"期权结构", 0, 3},
      {"期限", 0, 3},     {"费率", 0, 3},     {"是否下单", 0, 3}, {"操作", 0, 3},
  };
  return columns;
}

QList<QRect> cellRects(const QList<Column>& columns, const QRect& row, int leading) {
  int fixed = leading;
  int shares = 0;
  for (const Column& c : columns) {
    fixed += c.width;
    shares += c.share;
  }
  const int rest = std::max(0, row.width() - fixed);
  QList<QRect> rects;
  rects.reserve(columns.size());
  int x = row.left() + leading;
  int shareUsed = 0;
  int restUsed = 0;
  for (const Column& c : columns) {
    int w = c.width;
    if (c.share > 0) {
      // Whole pixels that add up to the rest exactly.
      shareUsed += c.share;
      const int upTo = shares ? rest * shareUsed / shares : 0;
      w = upTo - restUsed;
      restUsed = upTo;
    }
    rects << QRect(x, row.top(), w, row.height());
    x += w;
  }
  return rects;
}

QString principalText(const InquiryInfo& record) {
  return QDUtils::formatMoney(record.principal) + Texts::tr(QStringLiteral("万")) + record.cny;
}

QStringList inquiryTexts(const InquiryInfo& i) {
  return {QString(),
          i.stockName,
          i.stockCode,
          principalText(i),
          Texts::serverWord(i.optionCateStr),
          Texts::serverWord(i.optionStyleStr),
          i.exerciseDate,
          i.createDate,
          i.replyDate,
          i.remark,
          Texts::serverWord(i.statusStr),
          QString()};
}

QString getIsCanText(const InquiryInfo& item) {
  if (item.optionRate.isEmpty()) return QString();
  if (item.orderState == 1) return Texts::tr(QStringLiteral("是"));
  if (item.orderState == 2) return Texts::tr(QStringLiteral("否"));
  return QString();
}

QStringList itemTexts(const InquiryInfo& i) {
  return {i.stockName, i.stockCode, principalText(i), i.structs, i.timeLimit, i.optionRate, getIsCanText(i), QString()};
}

bool offersRefresh(const InquiryInfo& inquiry) { return inquiry.status == 1 || inquiry.status == 2; }

QRect reEnquiryRect(const QRect& actions) {
  return QRect(actions.left(), actions.top(), actions.width() * 3 / 5, actions.height());
}

QRect refreshRect(const QRect& actions) {
  const QRect first = reEnquiryRect(actions);
  return QRect(first.right() + 1, actions.top(), actions.width() - first.width(), actions.height());
}

}  // namespace OptionQueryColumns
