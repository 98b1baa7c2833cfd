/*
 * Builds the label-value rows of the option order dialogs from widgets the caller supplies. Values
 * are made first, then put into cells, and two cells into a row; each step hands the widget on to
 * a new parent, ending with the row on the panel. A cell also records its value label under the
 * untranslated key, so a lookup does not depend on the language.
 */
#include "pages/trade/pc/trade_options/widget/order_dialog_rows.h"

#include "common/fixed_colors.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/text_fitting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>

QWidget* OrderDialogRows::row(QWidget* left, QWidget* right) {
  auto* line = new QWidget(panel_);
  line->setFixedHeight(kCellHeight);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(20, 0, 20, 0);
  // A unit ending the left cell ("HKD") keeps clear of the right cell's label.
  layout->setSpacing(TextFitting::kLabelGap);
  // Taking the cells from the panel makes the row their owner: hiding or deleting the row does the
  // same to both cells.
  left->setParent(line);
  right->setParent(line);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  return line;
}

QWidget* OrderDialogRows::cell(const QString& labelKey, QWidget* value, QLabel* iconLabel) {
  auto* box = new QWidget(panel_);
  // The blank cell fills one half of a row so the other half keeps its width. The return comes
  // before `value` is touched, so null is fine here; with a key, `value` must not be null.
  if (labelKey.isEmpty()) return box;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  QLabel* title = OptionFormLook::label(QString(), box, true);
  auto* titleBox = new QWidget(box);
  titleBox->setFixedWidth(kLabelWidth);
  auto* titleRow = new QHBoxLayout(titleBox);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(2);
  titleRow->addWidget(title);
  if (iconLabel) titleRow->addWidget(iconLabel);
  // A longer translation shrinks (onto two lines if need be) to fit its column.
  title->setFixedWidth(kLabelWidth - (iconLabel ? kIconSize + 2 : 0));
  // The column is 110 px; an icon takes 14 and the spacing 2, which leaves the title 94. The width
  // has to be fixed first because it is read back here as the room to fit into.
  MyAlertFieldPage::fitTitle(title, Texts::tr(labelKey), title->width(), kCellHeight, OptionFormLook::kFontSize);
  layout->addWidget(titleBox);
  value->setParent(box);
  layout->addWidget(value);
  layout->addStretch(1);
  // A value that is no QLabel, such as a field with its unit, is shown but not recorded.
  if (auto* label = qobject_cast<QLabel*>(value)) cells_.append({labelKey, label});
  return box;
}

QLabel* OrderDialogRows::valueLabel(bool highlighted) {
  QLabel* l = OptionFormLook::label(QString(), panel_);
  if (highlighted) {
    // Colours the text alone, through the palette, and leaves the label's font and background as
    // they were.
    PaletteColors::set(l, QPalette::WindowText, QColor::fromRgba(FixedColors::kAccent));
  }
  return l;
}

QLabel* OrderDialogRows::text(const QString& value, bool highlighted) {
  QLabel* l = valueLabel(highlighted);
  l->setText(value);
  return l;
}

QLabel* OrderDialogRows::icon(const QString& picture, const QString& tipKey) {
  auto* l = new QLabel(panel_);
  l->setFixedSize(kIconSize, kIconSize);
  // The picture is scaled to the fixed icon size, whatever its own size.
  l->setScaledContents(true);
  l->setPixmap(QPixmap(FileUtil::assetPath(picture)));
  l->setToolTip(Qt::convertFromPlainText(Texts::tr(tipKey)));
  return l;
}

QWidget* OrderDialogRows::withUnit(QWidget* field, const QString& unit) {
  auto* box = new QWidget(panel_);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // The field moves from its former parent into the box, so the cell that takes the box carries
  // both field and unit.
  field->setParent(box);
  row->addWidget(field);
  row->addWidget(text(unit));
  row->addStretch(1);
  return box;
}

QString OrderDialogRows::valueOf(const QString& labelKey) const {
  // Entries are searched in the order the cells were made, and hidden ones are passed over, so two
  // cells may share a key as long as one of them shows. The labels are held by bare pointer and
  // must outlive the lookups.
  for (const auto& [key, label] : cells_)
    if (key == labelKey && label->isVisibleTo(panel_)) return label->text();
  return QString();
}

QWidget* OrderDialogRows::windowBox(QLabel* start, QLabel* end, QObject* filter) {
  auto* box = new QWidget(panel_);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  for (QLabel* t : {start, end}) {
    t->setCursor(Qt::PointingHandCursor);
    // The labels send their events to `filter` first; the dash between them gets no filter and
    // does not react.
    t->installEventFilter(filter);
  }
  row->addWidget(start);
  row->addWidget(text(QStringLiteral("-")));
  row->addWidget(end);
  row->addStretch(1);
  return box;
}

QLabel* OrderDialogRows::windowHelp() {
  return icon(QStringLiteral("assets/pc/images/option_icon_help.png"), QStringLiteral("下单时间提示1"));
}

QHBoxLayout* OrderDialogRows::buttons(RuvoButtonPage** cancel, RuvoButtonPage** confirm, int width) {
  // Has no parent yet: the caller adds it below the rows. The stretches at both ends keep the pair
  // centred.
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
