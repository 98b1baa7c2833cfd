#include "pages/setting/form_rows.h"

#include "pages/setting/setting_widgets.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace FormRows {

QHBoxLayout* add(QBoxLayout* column, const QString& label, int labelWidth, QWidget* content) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(SettingWidgets::label(label, labelWidth, content->parentWidget()));
  row->addWidget(content);
  column->addLayout(row);
  // The closing stretch comes after whatever the caller adds behind the content.
  return row;
}

}  // namespace FormRows
