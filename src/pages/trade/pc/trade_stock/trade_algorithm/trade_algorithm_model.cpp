#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"

#include "utils/translation/texts.h"

#include <QJsonObject>

namespace {

struct AlgorithmColumn {
  const char* key;    // field of a reply row
  const char* title;  // text key
};

constexpr AlgorithmColumn kAlgorithmColumns[TradeAlgorithmModel::kColumnCount] = {
    {"algoName", "算法"},      {"code", "代码"},          {"name", "名称"},
    {"tradeTypeName", "方向"}, {"price", "价格"},         {"num", "数量"},
    {"statusName", "状态"},    {"startTime", "开始时间"}, {"endTime", "结束时间"},
};

}  // namespace

void TradeAlgorithmModel::setRows(const QJsonArray& rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

QVariant TradeAlgorithmModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size()) return {};
  const QJsonValue value = rows_.at(index.row()).toObject().value(QLatin1String(kAlgorithmColumns[index.column()].key));
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

QVariant TradeAlgorithmModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  return Texts::tr(QString::fromUtf8(kAlgorithmColumns[section].title));
}
