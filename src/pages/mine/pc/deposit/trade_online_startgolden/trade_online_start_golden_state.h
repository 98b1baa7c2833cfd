#pragma once

#include "services/bean/funds/charge_channel_info.h"

#include <QList>
#include <QString>
#include <QStringList>

// The online deposit's inputs and figures; empty at every opening.
struct TradeOnlineStartGoldenState {
  double usdtRate = 0;                   // CNY per USDT; 0 until the rate arrived
  QString protoval;                      // the chosen protocol, kept across channel switches
  qint64 channelId = 0;                  // 0: none chosen
  QList<ChargeChannelInfo> channelList;  // the enabled channels, in reply order
  QString amountText;                    // as shown, with separators
  QString currencyUnit = QStringLiteral("CNY");
  double estimateMoney = 0;  // CNY value of a USDT amount
  QStringList payUSDTList{QStringLiteral("ERC20"), QStringLiteral("TRC20"), QStringLiteral("bep20"),
                          QStringLiteral("matic")};
};
