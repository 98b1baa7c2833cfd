/*
 * Turns the raw prices and quantities of an order book into texts and colours ready to draw.
 * Labels depend only on the language and are set apart from the quote data, so a caller that keeps
 * its rows can refill them per quote and relabel rarely; rows() does both on a fresh array.
 */
#include "widgets/market/gear_row.h"

#include "utils/common/big_num_text.h"
#include "utils/common/decimal_text.h"
#include "utils/translation/texts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t kMissing[] = u"--";

// The size check lets a side hold fewer than kLevels entries; `i` must not be negative.
bool shown(const QList<double>& values, int i) {
  return i < values.size() && std::isfinite(values[i]) && values[i] != 0;
}

// Replaces `target`'s text with `text`, reusing its storage.
void assignGearText(QString& target, const char16_t* text, int length) {
  // An unchanged text is left alone. Otherwise data() detaches a shared string before the copy, so
  // copies held elsewhere keep their old text.
  if (target.size() == length && std::equal(text, text + length, target.utf16())) return;
  target.resize(length);
  std::copy(text, text + length, reinterpret_cast<char16_t*>(target.data()));
}

void setPrice(GearRow& row, double price, int digits) {
  char text[DecimalText::kMaxFixedLength];
  const int length = DecimalText::fixedInto(price, digits, text);
  char16_t wide[DecimalText::kMaxFixedLength];
  for (int i = 0; i < length; ++i) wide[i] = char16_t(static_cast<unsigned char>(text[i]));
  assignGearText(row.price, wide, length);
}

void setQuantity(GearRow& row, double quantity, bool chinese) {
  char16_t text[BigNumText::kMaxLength];
  assignGearText(row.quantity, text, BigNumText::into(quantity, chinese, 0, text));
}

// Row `index` of `rows` shows level `level` (0-based) of one side.
void fillLevel(GearRow& row, const QList<double>& prices, const QList<double>& quantities, int level,
               const GearBook& book, const QColor& neutral, bool chinese) {
  // Neutral stands for a missing price and for one equal to the previous close. Against a close of
  // 10, 10.2 rises and 9.8 falls; the unrounded values are compared.
  row.priceColor = neutral;
  if (shown(prices, level)) {
    const double price = prices[level];
    setPrice(row, price, book.decimalDigits);
    if (price > book.preClosePrice)
      row.priceColor = QColor::fromRgba(GearBook::kRise);
    else if (price < book.preClosePrice)
      row.priceColor = QColor::fromRgba(GearBook::kFall);
  } else {
    assignGearText(row.price, kMissing, 2);
  }
  if (shown(quantities, level))
    setQuantity(row, quantities[level], chinese);
  else
    assignGearText(row.quantity, kMissing, 2);
}

}  // namespace

void GearBook::fill(Rows& rows, const QColor& neutral, bool chinese) const {
  for (int i = 0; i < kLevels; ++i) {
    // Sell levels are mirrored: row 0 takes level 4 and row 4 takes level 0, while buy rows 5 to 9
    // follow list order.
    const int level = kLevels - 1 - i;  // sell 5 on top
    fillLevel(rows[i], sellPrices, sellQuantities, level, *this, neutral, chinese);
    fillLevel(rows[kLevels + i], buyPrices, buyQuantities, i, *this, neutral, chinese);
  }
}

void GearBook::label(Rows& rows) {
  for (int i = 0; i < kLevels; ++i) {
    rows[i].label = Texts::tr(QStringLiteral("卖")) + QString::number(kLevels - i);
    rows[kLevels + i].label = Texts::tr(QStringLiteral("买")) + QString::number(i + 1);
  }
}

// `locale` selects only the quantity style; the labels follow the language Texts is set to.
QList<GearRow> GearBook::rows(const QColor& neutral, const QString& locale) const {
  Rows rows;
  label(rows);
  fill(rows, neutral, locale == QLatin1String("zh_CN"));
  return QList<GearRow>(rows.begin(), rows.end());
}
