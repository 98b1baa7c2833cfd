/*
 * Lays out the two kinds of rows in the inquiry list and builds the texts of their cells. The
 * column tables give titles, fixed widths and shares; the measure functions add the room their
 * widest expected texts need, and cellRects cuts a row rectangle by the result. The column tables,
 * the measured widths, the text lists and the index constants in the header all follow the same
 * column order, so a column that is added or moved has to change in all of them together.
 */
#include "pages/trade/pc/trade_options/option_query/option_query_columns.h"

#include "pages/trade/pc/trade_options/option_query/option_query_state.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace OptionQueryColumns {

// An entry is a title key, a fixed width and a share of the rest; in this table each column has
// either a width or a share, and the other is 0.
const QList<Column>& inquiryColumns() {
  static const QList<Column> columns{
      {"", kArrowWidth, 0},   {"标的名称", 0, 3}, {"标的代码", 0, 3},    {"名义本金", 0, 4},
      {"类型", 60, 0},        {"风格", 60, 0},    {"行权起始日", 90, 0}, {"询价时间", 0, 4},
      {"最后回复时间", 0, 4}, {"备注", 0, 4},     {"状态", 60, 0},       {"操作", 0, 5},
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

namespace {

// The delegate sets the same pixel size on the view's font, so the measured widths match the drawn
// texts as long as both fonts are of the same family.
QFont inquiryFont() {
  QFont font;
  font.setPixelSize(kFontSize);
  return font;
}

// inquiryTexts shows these words through Texts::serverWord, so they are measured after the same
// translation.
QStringList serverWords(const QStringList& words) {
  QStringList shown;
  for (const QString& word : words) shown << Texts::serverWord(word);
  return shown;
}

// The widest values the columns shared by enquiries and quote items are
// expected to show: a name of six characters, a code of six digits, a
// notional of 100,000万.
struct InquiryWidest {
  QStringList name{QStringLiteral("海港科技控股")};
  QStringList code{QStringLiteral("000000")};
  QStringList principal;
  // Runs the sample through principalText, so that separators, the translated unit and the
  // currency are measured just as they are shown.
  InquiryWidest() {
    InquiryInfo record;
    record.principal = QStringLiteral("100000");
    record.cny = QStringLiteral("HKD");
    principal << principalText(record);
  }
};

QList<ColumnWidths::Column> measureInquiries() {
  const QFontMetrics metrics(inquiryFont());
  const auto line = [&metrics](const QStringList& values) {
    return OptionColumns::lineRoom(metrics, values, kCellPadding);
  };
  const InquiryWidest widest;
  // A date and its time on two lines, as the row is high enough for.
  const int dateTime = OptionColumns::twoLineRoom(metrics, {QStringLiteral("2026-12-31 23:59:59")}, kCellPadding);
  // The links stay on one line in their parts of the cell (3/5 and 2/5).
  const int reEnquiry = line({Texts::tr(QStringLiteral("重新询价"))});
  const int refresh = line({Texts::tr(QStringLiteral("刷新"))});
  // One entry per column of inquiryColumns, in its order; the arrow has no text and asks for 0.
  // The last entry divides rounding up, because reEnquiryRect rounds down: a link of 61 pixels
  // needs (61 * 5 + 2) / 3 = 102, whose 3/5 is 61 again, while 101 would leave it only 60.
  const QList<int> cells{
      0,
      line(widest.name),
      line(widest.code),
      line(widest.principal),
      line(serverWords({QStringLiteral("看涨"), QStringLiteral("看跌")})),
      line(serverWords({QStringLiteral("欧式"), QStringLiteral("美式")})),
      line({QStringLiteral("2026-12-31")}),
      dateTime,
      dateTime,
      // Cut on one line: six letters of it, wide ones, and the ellipsis.
      line({QStringLiteral("WWWWWW…")}),
      line(serverWords(OptionQueryState().statusList.mid(1))),
      std::max((reEnquiry * 5 + 2) / 3, (refresh * 5 + 1) / 2),
  };
  return OptionColumns::measure(inquiryColumns(), inquiryFont(), kCellPadding, cells);
}

QList<ColumnWidths::Column> measureItems() {
  const QFontMetrics metrics(inquiryFont());
  const auto line = [&metrics](const QStringList& values) {
    return OptionColumns::lineRoom(metrics, values, kCellPadding);
  };
  const InquiryWidest widest;
  const QList<int> cells{
      line(widest.name),
      line(widest.code),
      line(widest.principal),
      line({QStringLiteral("103%/110%/9090")}),
      line({QStringLiteral("0.5M/12M/18M")}),
      line({QStringLiteral("12.50%")}),
      line({Texts::tr(QStringLiteral("是")), Texts::tr(QStringLiteral("否"))}),
      line({Texts::tr(QStringLiteral("下单"))}),
  };
  return OptionColumns::measure(itemColumns(), inquiryFont(), kCellPadding, cells);
}

// Built on the first call and then kept, so painting a row does not construct it again.
OptionColumns::Measured& measuredInquiries() {
  static OptionColumns::Measured measured(measureInquiries);
  return measured;
}

OptionColumns::Measured& measuredItems() {
  static OptionColumns::Measured measured(measureItems);
  return measured;
}

}  // namespace

QList<QRect> inquiryCells(const QRect& row) { return OptionColumns::cellRects(measuredInquiries().get(), row); }

QList<QRect> itemCells(const QRect& row) { return OptionColumns::cellRects(measuredItems().get(), row, kItemLeading); }

// The blank before the items counts as part of their need: with 700 for enquiries and 690 for
// items, the result is 710.
int leastRowWidth() {
  return std::max(OptionColumns::leastWidth(measuredInquiries().get()),
                  kItemLeading + OptionColumns::leastWidth(measuredItems().get()));
}

QString principalText(const InquiryInfo& record) {
  return QDUtils::formatMoney(record.principal) + Texts::tr(QStringLiteral("万")) + record.cny;
}

// The empty strings hold the places of the arrow and the actions, so that texts[i] belongs to
// cells[i].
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

// An item without a rate stays blank whatever its order state, and so does a state other than 1 or
// 2.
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

// Takes what the rounding in reEnquiryRect leaves, so the two links neither overlap nor leave a
// gap: of 101 pixels the first gets 60 and this one 41.
QRect refreshRect(const QRect& actions) {
  const QRect first = reEnquiryRect(actions);
  return QRect(first.right() + 1, actions.top(), actions.width() - first.width(), actions.height());
}

}  // namespace OptionQueryColumns
