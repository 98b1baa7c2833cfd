#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/options_position_info.h"

#include <QList>
#include <QStringList>

// The contract list's filters and rows. The filters stay until "重置";
// `positionList` is the last successful query's, with live prices applied.
struct OptionTradeState {
  const QStringList statusList{"全部", "待上传", "待审核-新增", "待审核-行权", "生效中"};
  const QStringList statusTypeList{"", "6", "1", "7", "2"};
  TextController contractNoController;
  TextController codeOrNameController;
  int statusIndex = 0;
  QList<OptionsPositionInfo> positionList;
};
