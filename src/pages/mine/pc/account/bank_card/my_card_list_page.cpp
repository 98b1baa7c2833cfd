/*
 * Lays out a fixed header above a table view and draws the rounded frame around them. The rows
 * come from the model handed in, are painted by a delegate, and report clicks through onRow; the
 * page's own selection takes the place of Qt's. Colours and captions are filled in by restyle()
 * and retranslate(), which the constructor calls last and which are called again on a theme or
 * language change.
 */
#include "pages/mine/pc/account/bank_card/my_card_list_page.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/bank_card_row_delegate.h"
#include "pages/mine/pc/account/bank_card/bank_card_table_model.h"
#include "pages/mine/pc/account/bank_card/bank_logo_cache.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

MyCardListPage::MyCardListPage(BankCardTableModel* model, std::function<void(int)> onRow, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("MyCardListPage"));
  auto* column = new QVBoxLayout(this);
  // The frame's line stays visible around the rows.
  column->setContentsMargins(1, 0, 1, 1);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  header->setFixedHeight(BankCardMetrics::kHeaderHeight);
  auto* headRow = new QHBoxLayout(header);
  // The same leading space and number width add up to the width of the table's first column, so
  // the bank title stands above the bank column. Change both places together.
  headRow->setContentsMargins(BankCardMetrics::kRowLeading, 0, 0, 0);
  headRow->setSpacing(0);
  numberTitle_ = MineWidgets::label(QString(), BankCardMetrics::kTablePx, QColor(), header);
  numberTitle_->setFixedWidth(BankCardMetrics::kNumberWidth);
  bankTitle_ = MineWidgets::label(QString(), BankCardMetrics::kTablePx, QColor(), header);
  headRow->addWidget(numberTitle_);
  headRow->addWidget(bankTitle_, 1);
  column->addWidget(header);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("cardTable"));
  table_->setModel(model);
  // A view does not take ownership of its delegate, so the table is given as parent to have it
  // deleted along with it.
  table_->setItemDelegate(new BankCardRowDelegate(table_));
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  // Fixed mode keeps each row at the default height set next, whatever its content.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(BankCardMetrics::kRowHeight);
  table_->horizontalHeader()->setSectionResizeMode(BankCardTableModel::kNumber, QHeaderView::Fixed);
  // The bank column takes the width left over by the number column, so no sideways scrolling is
  // needed.
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(BankCardTableModel::kNumber, BankCardMetrics::kRowLeading + BankCardMetrics::kNumberWidth);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  // The selected row is kept by the controller and reaches the table through the model, so the
  // view must not keep a second selection of its own.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The table and its viewport stay transparent so that the background behind the list shows
  // through the rows.
  table_->viewport()->setAutoFillBackground(false);
  table_->setAttribute(Qt::WA_TranslucentBackground);
  table_->setStyleSheet(PlainStyles::transparent("QTableView"));
  connect(table_, &QTableView::clicked, this, [onRow = std::move(onRow)](const QModelIndex& index) {
    if (onRow && index.isValid()) onRow(index.row());
  });
  // The cache is shared and may outlive this table. With the model as context the connection ends
  // when the model is destroyed, so the captured pointer is not used after that.
  connect(&BankLogoCache::instance(), &BankLogoCache::logoChanged, model,
          [model](const QString& address) { model->logoArrived(address); });
  column->addWidget(table_, 1);
  // The titles were made without text or colour; these two calls fill them, so both labels must
  // exist by now.
  restyle();
  retranslate();
}

void MyCardListPage::restyle() {
  const BankCardColors& colors = BankCardColors::current();
  MineWidgets::setColor(numberTitle_, colors.secondary);
  MineWidgets::setColor(bankTitle_, colors.secondary);
  // paintEvent() reads the border colour itself, so a repaint is enough to change the frame.
  update();
}

void MyCardListPage::retranslate() {
  MineWidgets::setTextIfChanged(numberTitle_, Texts::tr(QStringLiteral("卡号/账号")));
  MineWidgets::setTextIfChanged(bankTitle_, Texts::tr(QStringLiteral("所属银行")));
}

void MyCardListPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(BankCardColors::current().border, 1));
  painter.setBrush(Qt::NoBrush);
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the line inside the
  // widget. In a box 100 wide the path runs from 0.5 to 99.5 and the line fills the pixels 0 and
  // 99.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), BankCardMetrics::kTableRadius,
                          BankCardMetrics::kTableRadius);
}
