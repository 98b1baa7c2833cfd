/*
 * Shows the record types as a list and reports a tapped row on the event bus. It neither changes
 * the choice nor closes itself; both are left to whoever hears the event. The delegate paints each
 * row and asks the page which one is chosen, a number fixed when the page is made.
 */
#include "pages/mine/pc/capital_flow/flow_option_page.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/common/file_util.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "widgets/style/palette_colors.h"

#include <QPainter>
#include <QPixmap>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

class FlowOptionDelegate final : public QStyledItemDelegate {
 public:
  FlowOptionDelegate(const FlowOptionPage* list, QObject* parent)
      : QStyledItemDelegate(parent),
        list_(list),
        tick_(FileUtil::assetPath(QStringLiteral("assets/pc/images/list_icon_choice.png"))) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    using namespace MineMetrics;
    const MineColors& colors = MineColors::current();
    const bool chosen = index.row() == list_->chosenIndex();
    painter->save();
    painter->fillRect(option.rect, chosen ? colors.rowChosen : colors.background);
    painter->setPen(colors.text);
    painter->setFont(MineWidgets::pixelFont(kFlowPx));
    // The tick's room is kept free in each row, chosen or not, so that a long text is cut before
    // it.
    const QRect text = option.rect.adjusted(kFlowItemGap, 0, -(kFlowItemGap + kChoiceIcon), 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    if (chosen) {
      const QRect icon(option.rect.right() - kFlowItemGap - kChoiceIcon,
                       option.rect.top() + (option.rect.height() - kChoiceIcon) / 2, kChoiceIcon, kChoiceIcon);
      painter->drawPixmap(icon, tick_);
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), MineMetrics::kTypeRowHeight);
  }

 private:
  const FlowOptionPage* list_;
  QPixmap tick_;
};

}  // namespace

FlowOptionPage::FlowOptionPage(const QStringList& texts, int chosenIndex, QWidget* parent)
    : QListView(parent), model_(new QStringListModel(texts, this)), chosen_(chosenIndex) {
  setObjectName(QStringLiteral("FlowOptionPage"));
  setModel(model_);
  // The page is passed twice: as the list to ask for the chosen row, and as the parent that
  // deletes the delegate.
  setItemDelegate(new FlowOptionDelegate(this, this));
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setMouseTracking(true);
  // Colours the ground below the last row; the rows fill their own.
  PaletteColors::set(this, QPalette::Base, MineColors::current().background);
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
}

void FlowOptionPage::choose(int index) {
  // A call from outside the click handler may bring any number; one without a row fires nothing.
  if (index < 0 || index >= model_->rowCount()) return;
  // The text is already translated, so a listener should tell the type by the row number.
  EventBus::instance().fire(ProfitLossRecord(model_->index(index).data().toString(), index));
}
