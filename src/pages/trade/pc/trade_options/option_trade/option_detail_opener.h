#pragma once

#include "services/bean/option/options_position_info.h"

#include <functional>

class QWidget;

// Opens the contract detail dialog over `window` for a freshly read contract
// at `status`, `detailType` 0 for the contract list. The detail dialog puts
// its opener here; until one is installed a request is only logged.
namespace OptionDetailOpener {

using Opener = std::function<void(QWidget* window, const OptionsPositionInfo& record, qint64 status, int detailType)>;

void install(Opener opener);
void open(QWidget* window, const OptionsPositionInfo& record, qint64 status, int detailType = 0);

}  // namespace OptionDetailOpener
