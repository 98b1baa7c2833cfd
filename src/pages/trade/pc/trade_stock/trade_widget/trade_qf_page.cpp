/*
 * Builds a word-wrapped label around one translated notice. Text, font, box style and height cap
 * are all set in the constructor, and setShow later changes nothing but visibility.
 */
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"

#include "common/fixed_colors.h"
#include "common/style_text.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QFontMetrics>

QString TradeQFPage::noticeText() {
  return Texts::tr(QStringLiteral("该标的使用QFII通道下单，可能在交易方式和交易效率上有所不同，请您悉知"));
}

TradeQFPage::TradeQFPage(bool show, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Must come before the height cap below, which multiplies this font's line spacing.
  setFont(StyleText::pixelFont(EntryMetrics::kNoticeFontPx));
  setText(noticeText());
  setStyleSheet(PlainStyles::box(QStringLiteral("QLabel"), {.ground = QColor::fromRgba(FixedColors::kNoticeGround),
                                                            .radius = EntryMetrics::kNoticeRadius,
                                                            .text = QColor::fromRgba(FixedColors::kNoticeText),
                                                            .padding = EntryMetrics::kNoticePadding}));
  // Three lines at most, whatever width the form gives.
  setMaximumHeight(EntryMetrics::kNoticeMaxLines * QFontMetrics(font()).lineSpacing() +
                   2 * EntryMetrics::kNoticePadding);
  // Inside a parent that is not shown yet, true only lets the notice appear together with that
  // parent; false keeps it hidden when the parent shows.
  setVisible(show);
}
