/*
 * Wraps one RadioListTileSuper in a row of fixed size and turns its QVariant answer into an int
 * for the callback. A tap is only reported from here; the group's value changes on the tile when
 * the owner calls setGroupValue, on each row of the group.
 */
#include "widgets/form/choose_box_page.h"

#include "common/theme_colors.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QHBoxLayout>

ChooseBoxPage::ChooseBoxPage(const QString& title, int width, int value, int groupValue,
                             std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), value_(value) {
  setFixedSize(width, kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  tile_ = new RadioListTileSuper(
      value, groupValue, title, ThemeColors::current().textPrimary,
      [onChanged = std::move(onChanged)](const QVariant& chosen) {
        // An empty callback is allowed: the tap then reports to no one.
        if (onChanged) onChanged(chosen.toInt());
      },
      RadioListTileSuper::ControlAffinity::Leading, this);
  tile_->setMinimumHeight(kHeight);
  row->addWidget(tile_);
}

QString ChooseBoxPage::title() const { return tile_->title(); }

bool ChooseBoxPage::isChosen() const { return tile_->isChosen(); }

void ChooseBoxPage::setGroupValue(int groupValue) { tile_->setGroupValue(groupValue); }

void ChooseBoxPage::setChoice(const QString& title, int value) {
  // value_ repeats what the tile holds, so both must change together or value() would disagree
  // with the tile.
  value_ = value;
  tile_->setValue(value);
  tile_->setTitle(title);
}
