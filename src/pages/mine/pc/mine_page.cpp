#include "pages/mine/pc/mine_page.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/main/rebuild_groups.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The recomputed figures shown per unit.
constexpr const char* kFields[] = {"currentCash", "wccash", "fycash", "totalValue", "totalValuecy",
                                   "riskRate",    "holdyk", "todayyk", "totalyk"};

QString figure(const UnitAssetInfo& u, int field) {
  const double values[] = {u.currentCash, u.wccash, u.fycash, u.totalValue, u.totalValuecy,
                           u.riskRate,    u.holdyk, u.todayyk, u.totalyk};
  return QDUtils::formatMoney(values[field], 2);
}

}  // namespace

MinePage::MinePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MinePage"));
  ControllerRegistry::put(new MineLogic());
  state_ = ControllerRegistry::find<MineLogic>()->state();
  // Until the funds screens exist the page shows the four units' live totals.
  MainLogic* main = ControllerRegistry::find<MainLogic>();
  if (!main) return;
  auto* grid = new QGridLayout(this);
  const QStringList units{QStringLiteral("Wallet"), QStringLiteral("HKD"), QStringLiteral("CNH"), QStringLiteral("USD")};
  const auto plainLabel = [this](const QString& text) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    return label;
  };
  for (int c = 0; c < units.size(); ++c) grid->addWidget(plainLabel(units[c]), 0, c + 1);
  for (int r = 0; r < int(std::size(kFields)); ++r) {
    grid->addWidget(plainLabel(QString::fromLatin1(kFields[r])), r + 1, 0);
    for (int c = 0; c < units.size(); ++c) {
      auto* cell = new QLabel(this);
      cell->setTextFormat(Qt::PlainText);
      cell->setObjectName(QStringLiteral("%1_%2").arg(units[c], QString::fromLatin1(kFields[r])));
      grid->addWidget(cell, r + 1, c + 1);
      cells_.append(cell);
    }
  }
  grid->setRowStretch(int(std::size(kFields)) + 1, 1);
  auto refresh = [this, main] {
    const MainState& s = *main->state();
    const UnitAssetInfo* unitsNow[] = {&s.stockUnitAssetInfoWallet, &s.stockUnitAssetInfoHKD,
                                       &s.stockUnitAssetInfoCNH, &s.stockUnitAssetInfoUSD};
    for (int r = 0; r < int(std::size(kFields)); ++r)
      for (int c = 0; c < 4; ++c) cells_[r * 4 + c]->setText(figure(*unitsNow[c], r));
  };
  refresh();
  new FrameCoalescer(main, RebuildGroup::kUnitAsset, refresh, this);
}
