/*
 * Feeds contract records to a table view: data() turns a row and column into text, a tooltip, a
 * selection flag or a status colour, and setRecords() replaces the rows. The column order is
 * written down in columns() and again in the switch of cellText(), and the column constants of the
 * class index the same order, so a column has to move in all of these together. The records keep
 * the server's words as sent; they are translated when a cell is read.
 */
#include "pages/mine/pc/finance/finance_record_table_model.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "utils/translation/texts.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

const QList<FinanceRecordTableModel::Column>& FinanceRecordTableModel::columns() {
  static const QList<Column> all{
      {QStringLiteral("融资比例"), 2}, {QStringLiteral("交易账户币种"), 3}, {QStringLiteral("年化利率"), 2},
      {QStringLiteral("预警线"), 2},   {QStringLiteral("平仓线"), 2},       {QStringLiteral("有效周期"), 2},
      {QStringLiteral("生效日"), 2},   {QStringLiteral("到期日"), 2},       {QStringLiteral("到期方式"), 2},
      {QStringLiteral("状态"), 2},     {QStringLiteral("申请时间"), 3}};
  return all;
}

// Tested on the text as sent, before translation, so the colour does not depend on the language.
// The order of the tests decides when a text holds two of the fragments.
QColor FinanceRecordTableModel::statusColor(const QString& status) {
  const FinanceColors& c = FinanceColors::current();
  if (status.contains(QStringLiteral("生效中"))) return c.statusEffect;
  if (status.contains(QStringLiteral("审核拒绝"))) return c.statusRefused;
  if (status.contains(QStringLiteral("待审核"))) return c.statusPending;
  if (status.contains(QStringLiteral("待签署"))) return c.statusToSign;
  return QColor();
}

FinanceRecordTableModel::FinanceRecordTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void FinanceRecordTableModel::setRecords(const QList<FinanceRecordModel>& records) {
  // Same rows (a selection or a relabel): only the changed rows repaint.
  if (records.size() == records_.size()) {
    // records_ must hold the new list before dataChanged goes out, since a view answers the signal
    // by reading data(). The old list is kept for the comparison: when rows 0 and 2 of 5 differ,
    // two signals go out, and an equal list sends none.
    const QList<FinanceRecordModel> before = std::exchange(records_, records);
    for (int i = 0; i < records_.size(); ++i)
      if (!(before[i] == records_[i])) Q_EMIT dataChanged(index(i, 0), index(i, columnCount() - 1));
    return;
  }
  // A changed row count makes the old indexes meaningless, so the swap sits between the two reset
  // calls.
  beginResetModel();
  records_ = records;
  endResetModel();
}

int FinanceRecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(records_.size());
}

int FinanceRecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns().size());
}

// "12个月" captures "12" for the translated pattern; "1年" does not match and comes back unchanged.
QString FinanceRecordTableModel::termText(const QString& term) {
  static const QRegularExpression months(QStringLiteral("^(\\d+)个月$"));
  const QRegularExpressionMatch m = months.match(term);
  return m.hasMatch() ? Texts::tr(QStringLiteral("%s个月"), {m.captured(1)}) : term;
}

QString FinanceRecordTableModel::cellText(const FinanceRecordModel& r, int column) {
  switch (column) {
    case 0: return r.leverRate;
    case 1: return r.enRealCashCurrency;
    case 2: return r.yearRate;
    case 3: return r.warnLine;
    case 4: return r.closeLine;
    case 5: return termText(r.effectMonth);
    case 6: return dashWhenEmpty(r.takeEffectDate);
    case 7: return dashWhenEmpty(r.expireDate);
    case 8: return dashWhenEmpty(Texts::serverWord(r.renewalTypeStr));
    case 9: return Texts::serverWord(r.status);
    case 10: return r.applyDate;
    default: return QString();
  }
}

QVariant FinanceRecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= records_.size()) return {};
  const FinanceRecordModel& r = records_.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return cellText(r, index.column());
    case Qt::ToolTipRole: {
      const int column = index.column();
      const bool eliding =
          std::find(std::begin(kElidingColumns), std::end(kElidingColumns), column) != std::end(kElidingColumns);
      return eliding ? QVariant(cellText(r, column)) : QVariant();
    }
    case kSelectedRole: return r.isSelected;
    case kStatusColorRole: {
      const QColor colour = index.column() == kStatusColumn ? statusColor(r.status) : QColor();
      return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default: return {};
  }
}
