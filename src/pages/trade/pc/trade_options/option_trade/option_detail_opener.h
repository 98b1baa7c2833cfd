#pragma once

#include "services/bean/option/options_position_info.h"

#include <functional>

class QWidget;

// Opens the contract detail dialog over `window` for a freshly read contract
// at `status`, `detailType` 0 for the contract list. Tests install an opener
// of their own in place of the dialog (an empty one restores the dialog).
namespace OptionDetailOpener {

using Opener = std::function<void(QWidget* window, const OptionsPositionInfo& record, qint64 status, int detailType)>;

void install(Opener opener);
void open(QWidget* window, const OptionsPositionInfo& record, qint64 status, int detailType = 0);

}  // namespace OptionDetailOpener
