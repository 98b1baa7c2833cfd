/*
 * Builds the dialog of today's rates: a title bar, a grid with a label and a value per row, and a
 * button that closes it. The rows show their placeholder until the controller, started at the end
 * of the constructor, reports rowsChanged. Values are read from the controller's state, which is
 * deleted with the controller when the dialog closes.
 */
#include "pages/mine/pc/account/today_rate/today_rate_page.h"

#include "pages/mine/pc/account/today_rate/today_rate_logic.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TodayRatePage::TodayRatePage(QWidget* window, TodayRateLogic* logic) : Dialog(window) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("TodayRatePage"));
  logic_ = logic ? logic : new TodayRateLogic();
  // The dialog takes over a controller passed in as well as one made here.
  logic_->setParent(this);
  panel()->setFixedWidth(Texts::isChineseLocale() ? kRateWidth : kRateWidthOther);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("今日汇率")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addWidget(new MineDivider(Qt::Horizontal, panel()));

  const MineColors& colors = MineColors::current();
  auto* rows = new QGridLayout();
  rows->setContentsMargins(kRateSide, kRateTop, kRateSide, 0);
  rows->setHorizontalSpacing(kRateValueGap);
  rows->setVerticalSpacing(kRateRowGap);
  for (int row = 0; row < TodayRateState::kRows; ++row) {
    const TodayRateState::Row& entry = TodayRateState::kRowTable[row];
    // The English side texts begin with a blank that separates them from the pair.
    const QString text = QString::fromLatin1(entry.pair) + Texts::tr(QString::fromUtf8(entry.sideKey));
    QLabel* label = MineWidgets::label(text, kRatePx, colors.text, panel());
    // Created empty; refreshRows puts in "0.0" or the stored text before the constructor ends.
    QLabel* value = MineWidgets::label(QString(), kRatePx, colors.text, panel(), true);
    value->setObjectName(QStringLiteral("rate_%1").arg(row));
    rows->addWidget(label, row, 0);
    rows->addWidget(value, row, 1, Qt::AlignRight);
    // Both lists grow in the order of kRowTable, so a list index is also the row of the table and
    // of the state's values. refreshRows relies on this.
    labels_ << label;
    values_ << value;
  }
  // The label column takes the spare width, which pushes the values to the right edge.
  rows->setColumnStretch(0, 1);
  panelLayout()->addLayout(rows);
  panelLayout()->addSpacing(kRateButtonGap);

  known_ = new DialogButton(Texts::tr(QStringLiteral("我已知晓")), colors.primary, colors.onPrimary, panel());
  known_->setObjectName(QStringLiteral("knownButton"));
  known_->setFixedSize(kRateButtonWidth, kRateButtonHeight);
  // Goes through close() like the title bar's cross, so closeEvent runs and the controller is
  // deleted either way.
  connect(known_, &QPushButton::clicked, this, &QWidget::close);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->addStretch(1);
  buttonRow->addWidget(known_);
  buttonRow->addStretch(1);
  panelLayout()->addLayout(buttonRow);
  panelLayout()->addSpacing(kRateBottom);

  // Filled once before the request, so the rows are not blank while it runs or if it fails.
  refreshRows();
  connect(logic_, &TodayRateLogic::rowsChanged, this, [this] { refreshRows(); });
  logic_->onInit();
}

void TodayRatePage::refreshRows() {
  // Without a controller there is no state to read.
  if (!logic_) return;
  for (int row = 0; row < TodayRateState::kRows; ++row)
    MineWidgets::setTextIfChanged(values_[row], logic_->state()->shown(row));
}

void TodayRatePage::mousePressEvent(QMouseEvent* event) {
  // The whole window's area only takes the focus away; the dialog stays.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  // Accepted here and not handed to the base class, so the press goes no further up to a parent
  // widget.
  event->accept();
}

void TodayRatePage::closeEvent(QCloseEvent* event) {
  // Deleted before the base class handles the close; the QPointer turns null, so logic() answers
  // null from then on.
  delete logic_.data();
  Dialog::closeEvent(event);
}

TodayRateLogic* TodayRatePage::logic() const { return logic_.data(); }
