/*
 * Routes requests for the contract detail to an installed opener, or to the real dialog when none
 * is set.
 */
#include "pages/trade/pc/trade_options/option_trade/option_detail_opener.h"

#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_page.h"

namespace {

OptionDetailOpener::Opener& installedOpener() {
  // Built on first use, so install works even during static initialization.
  static OptionDetailOpener::Opener opener;
  return opener;
}

}  // namespace

namespace OptionDetailOpener {

void install(Opener opener) { installedOpener() = std::move(opener); }

void open(QWidget* window, const OptionsPositionInfo& record, qint64 status, int detailType) {
  if (const Opener& opener = installedOpener()) {
    opener(window, record, status, detailType);
    return;
  }
  OptionPopDetailPage::open(window, record, status, detailType);
}

}  // namespace OptionDetailOpener
