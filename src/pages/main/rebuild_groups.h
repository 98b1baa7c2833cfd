#pragma once

#include <QString>

// The rebuild groups the main controller names in QDLogic::update(group);
// a view follows one with a FrameCoalescer. The unnamed group (an empty
// name) covers the index bar and the rest.
namespace RebuildGroup {

inline const QString kUnitAsset = QStringLiteral("UnitAsset");               // asset figures of the units
inline const QString kUserAccount = QStringLiteral("UserAccount");           // the signed-in user and account
inline const QString kPositionList = QStringLiteral("trade_position_list");  // the positions table
inline const QString kMessageButton = QStringLiteral("message_btn");         // the unread dot
inline const QString kNetwork = QStringLiteral("network");                   // the bottom bar's network state

}  // namespace RebuildGroup
