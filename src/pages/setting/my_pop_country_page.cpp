#include "pages/setting/my_pop_country_page.h"

#include "pages/setting/setting_style.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

MyPopCountryPage::MyPopCountryPage(const QList<RegisterEnumInfo>& countries,
                                   std::function<void(const RegisterEnumInfo&)> onChosen, QWidget* parent)
    : QWidget(parent), countries_(countries), list_(new QListView(this)) {
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QStringList rows;
  for (const RegisterEnumInfo& country : countries_) rows << rowText(country);
  list_->setModel(new QStringListModel(rows, list_));
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font = list_->font();
  font.setPixelSize(kFontSize);
  list_->setFont(font);
  // No frame: a short list is exactly its rows high and must not scroll.
  list_->setFrameShape(QFrame::NoFrame);
  list_->setStyleSheet(PlainStyles::page(
      "QListView", {.text = colors.text, .ground = colors.boxBackground, .rowHeight = kRowHeight, .borderless = true}));
  layout->addWidget(list_);
  connect(list_, &QListView::clicked, this, [this, onChosen = std::move(onChosen)](const QModelIndex& index) {
    if (index.row() >= 0 && index.row() < countries_.size()) safeCall(onChosen, "country", countries_.at(index.row()));
  });
}

int MyPopCountryPage::popHeight(qsizetype entries) {
  return entries >= kScrollingFrom ? kMaxHeight : int(entries) * kRowHeight;
}

QString MyPopCountryPage::rowText(const RegisterEnumInfo& country) {
  return QStringLiteral("(+") + country.countryCode.value_or(QString()) + QStringLiteral(")") +
         country.name.value_or(QString());
}
