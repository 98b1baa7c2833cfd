/*
 * Shows a list of names and reports the tapped row. Each picker page turns its entries into names
 * for the shared panel and, with fireWith(), into a callback holding the same entries in the same
 * order. A tap thus goes from the list view to the callback as a row number and leaves on the
 * event bus as an event carrying that entry. Nothing here closes the panel; that is left to
 * whoever shows it.
 */
#include "pages/mine/pc/account/bank_card/card_form/card_pick_panel.h"

#include "common/style_text.h"
#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "widgets/style/plain_styles.h"

#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kPickPx = 12;
constexpr int kPickLeading = 10;

// Paints the name alone, without calling the base class, so no hover, selection or focus look of
// the style appears.
class PickRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setFont(StyleText::pixelFont(kPickPx));
    painter->setPen(BankCardColors::current().secondary);
    // A row 220 wide leaves 200 for the name; a longer name ends in an ellipsis.
    const QRect text = option.rect.adjusted(kPickLeading, 0, -kPickLeading, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(CardPickPanel::kWidth, CardPickPanel::kRowHeight);
  }
};

// No entry may be skipped, because the row number later serves as the index into the entries.
QStringList namesOf(const QList<RegisterEnumInfo>& entries) {
  QStringList out;
  // An entry without a name shows empty.
  for (const RegisterEnumInfo& e : entries) out << e.name.value_or(QString());
  return out;
}

QStringList labelsOf(const QList<CityModel>& nodes) {
  QStringList out;
  for (const CityModel& n : nodes) out << n.label;
  return out;
}

template <class Event, class Entry>
std::function<void(int)> fireWith(QList<Entry> entries) {
  // The callback owns its copy of the entries and each event gets a shared copy of one, so a
  // receiver can hold on to it after the panel is gone.
  return [entries = std::move(entries)](int row) {
    if (row < 0 || row >= entries.size()) return;
    EventBus::instance().fire(Event(std::make_shared<const Entry>(entries.at(row))));
  };
}

}  // namespace

CardPickPanel::CardPickPanel(const QStringList& entries, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), model_(new QStringListModel(entries, this)), list_(new QListView(this)) {
  setObjectName(QStringLiteral("CardPickPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  list_->setModel(model_);
  list_->setItemDelegate(new PickRowDelegate(list_));
  // Holds only as long as sizeHint() gives the same size for each row.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  // The items of a QStringListModel are editable, so a double click would otherwise open an
  // editor.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(PlainStyles::transparent("QListView"));
  connect(list_, &QListView::clicked, this, [onTap = std::move(onTap)](const QModelIndex& index) {
    if (onTap && index.isValid()) onTap(index.row());
  });
  column->addWidget(list_);
}

// With 10 visible rows, 4 entries give 120, 25 entries give 300 and an empty list gives 0.
int CardPickPanel::heightFor(int entries, int visibleRows) { return kRowHeight * qMin(entries, visibleRows); }

// The list and its viewport are transparent, so this fill is the ground seen behind the rows.
void CardPickPanel::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), BankCardColors::current().panel); }

namespace CardPickers {

MyPopCardListPage::MyPopCardListPage(const QList<RegisterEnumInfo>& banks, QWidget* parent)
    : CardPickPanel(namesOf(banks), fireWith<EventPopBankResult>(banks), parent) {}

MyPopCountryPage::MyPopCountryPage(const QList<RegisterEnumInfo>& countries, QWidget* parent)
    : CardPickPanel(namesOf(countries), fireWith<EventPopCountryResult>(countries), parent) {}

MyPopProvincePage::MyPopProvincePage(const QList<CityModel>& provinces, QWidget* parent)
    : CardPickPanel(labelsOf(provinces), fireWith<EventPopProvinceResult>(provinces), parent) {}

MyPopCityPage::MyPopCityPage(const QList<CityModel>& cities, QWidget* parent)
    : CardPickPanel(labelsOf(cities), fireWith<EventPopCityResult>(cities), parent) {}

}  // namespace CardPickers
