/*
 * Builds a scrolling column of label and value lines for one option contract or receipt. The
 * constructor lays out the given rows first, then the exercise under review and the past
 * exercises, using addRow and addHeading. Those two also record what they add, so valueOf and
 * labelKeys answer from the very labels on screen. The set of rows is fixed at construction;
 * restyle touches the style sheet alone.
 */
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "utils/translation/texts.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The small accent dot before the review heading.
class DetailHeadingDot final : public QWidget {
 public:
  explicit DetailHeadingDot(QWidget* parent) : QWidget(parent) { setFixedSize(6, 6); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a pen set, the ellipse would get an outline on top of its accent fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(FixedColors::kAccent));
    painter.drawEllipse(rect());
  }
};

}  // namespace

OptionDetailSheet::OptionDetailSheet(const QList<DetailRow>& rows, const OptionsPositionInfo& record, QWidget* parent)
    : QScrollArea(parent), content_(new QWidget(this)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  restyle();
  viewport()->setAutoFillBackground(false);
  content_->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, kGap, 0, kGap);
  column->setSpacing(0);
  for (const DetailRow& row : rows) addRow(column, row);
  column->addSpacing(kGap);
  if (OptionDetailRows::hasReview(record)) {
    addHeading(column, QStringLiteral("行权审核"), true);
    for (const DetailRow& row : OptionDetailRows::exercise(record.checkOptionexerciseList)) addRow(column, row);
    column->addSpacing(kGap);
  }
  // Without records the heading is left out too. Several records share one heading, and the gap
  // after each block separates it from the next.
  if (!record.optionexerciseList.isEmpty()) {
    addHeading(column, QStringLiteral("行权记录"), false);
    for (const OptionExerciseInfo& exercise : record.optionexerciseList) {
      for (const DetailRow& row : OptionDetailRows::exercise(exercise)) addRow(column, row);
      column->addSpacing(kGap);
    }
  }
  // Takes up the spare height, so a short sheet keeps its rows together at the top.
  column->addStretch(1);
  // Comes last, once the layout is set and filled; the scroll area then owns content_.
  setWidget(content_);
}

void OptionDetailSheet::addRow(QVBoxLayout* column, const DetailRow& row) {
  auto* line = new QWidget(content_);
  line->setFixedHeight(kRowHeight);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(kIndent, 0, kTrailing, 0);
  layout->setSpacing(0);
  QLabel* title = OptionFormLook::label(QString(), line, true, kFontSize);
  QLabel* value = OptionFormLook::label(row.value, line, false, kFontSize);
  // Two fifths of the row after the indent; a longer translation shrinks to fit.
  const int labelWidth = (OptionDetailRows::kWidth - kIndent - kTrailing - kScrollBarWidth) * 2 / 5;
  // The widths give 360 - 40 - 10 - 6 = 304, and two fifths of that in whole numbers is 121.
  title->setFixedWidth(labelWidth);
  MyAlertFieldPage::fitTitle(title, Texts::tr(row.labelKey), labelWidth, kRowHeight, kFontSize);
  // Overrides the minimum a label takes from its text. Otherwise a long value could push the
  // content wider than the viewport, and with the horizontal bar off its end could not be scrolled
  // to.
  value->setMinimumWidth(1);
  layout->addWidget(title);
  layout->addWidget(value, 1);
  column->addWidget(line);
  // The untranslated key is stored, so lookups do not depend on the display language. Exercise
  // blocks can repeat a key, hence a list and not a map.
  values_.append({row.labelKey, value});
}

void OptionDetailSheet::addHeading(QVBoxLayout* column, const QString& key, bool dot) {
  auto* line = new QWidget(content_);
  line->setFixedHeight(kRowHeight + 5);
  auto* layout = new QHBoxLayout(line);
  // The dot is 6 wide and followed by 6 of spacing, so starting 12 earlier, at 28, puts the title
  // at 40 with or without it.
  layout->setContentsMargins(kIndent - (dot ? 12 : 0), 0, 10, 0);
  layout->setSpacing(6);
  if (dot) layout->addWidget(new DetailHeadingDot(line), 0, Qt::AlignVCenter);
  QLabel* title = OptionFormLook::label(Texts::tr(key), line, false, kFontSize + 1);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title, 1);
  column->addWidget(line);
  headings_.append(key);
}

void OptionDetailSheet::restyle() {
  const ThemeColors& colors = ThemeColors::current();
  // A thin bar in the theme's colours instead of the platform's.
  setStyleSheet(PlainStyles::transparent("QScrollArea", true) + u' ' +
                PlainStyles::thinScrollBar(kScrollBarWidth, colors.textMuted, 3, 30));
}

std::optional<QString> OptionDetailSheet::valueOf(const QString& labelKey) const {
  for (const auto& [key, label] : values_)
    if (key == labelKey) return label->text();
  return std::nullopt;
}

QStringList OptionDetailSheet::labelKeys() const {
  QStringList out;
  for (const auto& [key, label] : values_) out << key;
  return out;
}
