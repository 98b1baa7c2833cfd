/*
 * Lays out an option order dialog on one panel. Callers make value widgets, wrap each in a titled
 * cell, and pair the cells into rows; the frame returns the pieces and leaves adding them to the
 * dialog's layout to the caller. While cells are built, their QLabel values are recorded by title
 * key, and valueOf later searches that record.
 */
#include "pages/trade/pc/trade_options/widget/option_order_frame.h"

#include "common/fixed_colors.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/form/my_alert_field_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>

// The equal stretch of both sides gives the two cells half the row each, so the columns line up
// from row to row.
QWidget* OptionOrderFrame::row(QWidget* left, QWidget* right) {
  auto* line = new QWidget(panel_);
  line->setFixedHeight(kCellHeight);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(20, 0, 20, 0);
  layout->setSpacing(0);
  left->setParent(line);
  right->setParent(line);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  return line;
}

// An empty key still reserves the title column, which keeps the value aligned with those of other
// rows. Both `value` and `iconLabel` may be null; a cell without a value is not recorded.
QWidget* OptionOrderFrame::cell(const QString& labelKey, QWidget* value, QLabel* iconLabel) {
  auto* box = new QWidget(panel_);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* titleBox = new QWidget(box);
  titleBox->setFixedWidth(kLabelWidth);
  auto* titleRow = new QHBoxLayout(titleBox);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(2);
  if (!labelKey.isEmpty()) {
    QLabel* title = OptionFormLook::label(Texts::tr(labelKey), titleBox, true);
    titleRow->addWidget(title);
    // A longer translation shrinks (onto two lines if need be) to fit its column.
    title->setFixedWidth(kLabelWidth - (iconLabel ? kIconSize + 2 : 0));
    // Needs the fixed width set just before: with an icon the title gets 110 - (14 + 2) = 94 px,
    // without one the full 110.
    MyAlertFieldPage::fitTitle(title, title->width(), kCellHeight, OptionFormLook::kFontSize);
  }
  if (iconLabel) titleRow->addWidget(iconLabel);
  titleRow->addStretch(1);
  layout->addWidget(titleBox);
  if (value) {
    value->setParent(box);
    layout->addWidget(value);
    // Only labels are recorded; for an entry field or a composed box valueOf finds nothing.
    if (auto* label = qobject_cast<QLabel*>(value)) cells_.append({labelKey, label});
  }
  layout->addStretch(1);
  return box;
}

QLabel* OptionOrderFrame::valueLabel(bool highlighted) {
  QLabel* l = OptionFormLook::label(QString(), panel_);
  if (highlighted) {
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(FixedColors::kAccent));
    l->setPalette(palette);
  }
  return l;
}

QLabel* OptionOrderFrame::text(const QString& value, bool highlighted) {
  QLabel* l = valueLabel(highlighted);
  l->setText(value);
  return l;
}

QLabel* OptionOrderFrame::icon(const QString& picture, const QString& tipKey) {
  auto* l = new QLabel(panel_);
  l->setFixedSize(kIconSize, kIconSize);
  l->setScaledContents(true);
  l->setPixmap(QPixmap(FileUtil::assetPath(picture)));
  // The conversion escapes markup characters and makes the text rich, which lets a long tip wrap.
  l->setToolTip(Qt::convertFromPlainText(Texts::tr(tipKey)));
  return l;
}

QWidget* OptionOrderFrame::withUnit(QWidget* field, const QString& unit) {
  auto* box = new QWidget(panel_);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  field->setParent(box);
  row->addWidget(field);
  row->addWidget(text(unit));
  row->addStretch(1);
  return box;
}

QWidget* OptionOrderFrame::windowBox(QLabel* start, QLabel* end, QObject* filter) {
  auto* box = new QWidget(panel_);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Labels have no click signal, so `filter` must pick the taps out of the mouse events it
  // receives. It has to stay in the labels' thread.
  for (QLabel* t : {start, end}) {
    t->setCursor(Qt::PointingHandCursor);
    t->installEventFilter(filter);
  }
  row->addWidget(start);
  row->addWidget(text(QStringLiteral("-")));
  row->addWidget(end);
  row->addStretch(1);
  return box;
}

QLabel* OptionOrderFrame::windowHelp() {
  return icon(QStringLiteral("assets/pc/images/option_icon_help.png"), QStringLiteral("下单时间提示1"));
}

QHBoxLayout* OptionOrderFrame::buttons(RuvoButtonPage** cancel, RuvoButtonPage** confirm, int width) {
  // The layout is returned without a parent, so the caller must add it to the dialog's layout.
  // Both buttons belong to the panel and are handed out for connecting.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 14, 0, 18);
  row->setSpacing(16);
  row->addStretch(1);
  *cancel = new RuvoButtonPage(OptionFormLook::outlinedButton(QStringLiteral("取消"), width), panel_);
  *confirm = new RuvoButtonPage(OptionFormLook::filledButton(QStringLiteral("确定"), width), panel_);
  row->addWidget(*cancel);
  row->addWidget(*confirm);
  row->addStretch(1);
  return row;
}

// Visibility is judged relative to the panel, so a cell can be read before the dialog is shown,
// while one in a hidden row is skipped. Where a key occurs twice, the first visible cell wins.
QString OptionOrderFrame::valueOf(const QString& labelKey) const {
  for (const auto& [key, label] : cells_)
    if (key == labelKey && label->isVisibleTo(panel_)) return label->text();
  return QString();
}
