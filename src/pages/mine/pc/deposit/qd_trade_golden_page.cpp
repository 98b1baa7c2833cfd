/*
 * Builds the deposit chooser and connects each tile to the dialog it leads to. A tap goes from the
 * tile to openInstead, which hands the controller two steps: close this dialog, then present the
 * next one over the same window. The title bar's close takes the same controller but passes only
 * the closing step. Which tiles exist is settled once, in the constructor.
 */
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"

#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_logic.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/qd_trade_online_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Closes the chooser, then opens dialog D over the chooser's window.
template <class D>
void openInstead(QDTradeGoldenPage* chooser,
                 void (QDTradeGoldenLogic::*step)(const QDTradeGoldenLogic::Step&, const QDTradeGoldenLogic::Step&)) {
  // Read before the steps run, since the second step must not reach into a chooser that the first
  // has already closed.
  QWidget* parent = chooser->parentWidget();
  (chooser->logic()->*step)([chooser] { chooser->close(); },
                            [window = QPointer<QWidget>(parent), hadWindow = parent != nullptr] {
                              // Tells a window destroyed in the meantime, where nothing may open,
                              // from a chooser that never had a window, where the dialog is still
                              // presented with a null parent.
                              if (hadWindow && !window) return;
                              Dialog::presentNew<D>(window.data());
                            });
}

}  // namespace

QDTradeGoldenPage::QDTradeGoldenPage(QWidget* window, QDTradeGoldenLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps), logic_(logic ? logic : new QDTradeGoldenLogic()) {
  setObjectName(QStringLiteral("QDTradeGoldenPage"));
  // Gives the controller to the dialog, so a passed one is deleted with it just like the default
  // one.
  logic_->setParent(this);
  panel()->setFixedSize(kWidth, kHeight);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("入金")), [this] { logic_->getGoldenCancel([this] { close(); }); }, panel()));
  column->addWidget(new MineDivider(Qt::Horizontal, panel()));
  column->addSpacing(kTileTop);

  auto* tiles = new QVBoxLayout();
  tiles->setContentsMargins(0, 0, 0, 0);
  tiles->setSpacing(kTileGap);
  // Asked only here, so a later change of the switch does not alter an open chooser. Without this
  // tile the column is 90 + 12 = 102 shorter, which the stretch at the end takes up.
  if (logic_->showOnlineDeposit()) {
    online_ = new GoldenTile(
        Texts::tr(QStringLiteral("线上入金")),
        [this] { openInstead<QDTradeOnlineStartGoldenPage>(this, &QDTradeGoldenLogic::showStartGolden); }, panel());
    online_->setObjectName(QStringLiteral("onlineTile"));
    tiles->addWidget(online_, 0, Qt::AlignHCenter);
  }
  offline_ = new GoldenTile(
      Texts::tr(QStringLiteral("发起入金")),
      [this] { openInstead<QDTradeStartGoldenPage>(this, &QDTradeGoldenLogic::showStartGolden2); }, panel());
  offline_->setObjectName(QStringLiteral("offlineTile"));
  tiles->addWidget(offline_, 0, Qt::AlignHCenter);
  column->addLayout(tiles);
  column->addSpacing(kNoteGap);

  note_ = MineWidgets::label(Texts::tr(QStringLiteral("入金记录请至[我的资金流水]中查看")), kNotePx,
                             MoneyColors::current().note, panel());
  note_->setObjectName(QStringLiteral("note"));
  note_->setAlignment(Qt::AlignHCenter);
  note_->setWordWrap(true);
  column->addWidget(note_);
  // The box keeps its size with one tile.
  column->addStretch(1);
}
