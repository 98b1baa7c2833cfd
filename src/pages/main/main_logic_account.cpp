// MainLogic: the account's data from the database and the REST operations.
#include "pages/main/main_logic.h"

#include "pages/main/asset_calculation.h"
#include "pages/main/rebuild_groups.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"
#include "services/api/message_api.h"
#include "services/api/trade_api.h"
#include "services/bean/common/base_response.h"
#include "services/bean/login/req_message.h"
#include "services/bean/login/resp_email_login.h"
#include "services/bean/login/resp_message.h"
#include "services/bean/market/resp_stock_market_index.h"
#include "services/bean/market/resp_sub_stock_market.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/trade/resp_unit_asset.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/toast.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

// Asks the database whether the stock account is logged in and, once the answer arrives, runs one
// of the two callbacks. Either may be empty: getMessageList passes only the first, so it does
// nothing while logged out.
void MainLogic::whenStockLogin(std::function<void()> then, std::function<void()> otherwise) {
  DBManager::getInstance().isStockLogin(
      this, bound([then = std::move(then), otherwise = std::move(otherwise)](const DbResult<bool>& r) {
        if (r.value) {
          if (then) then();
        } else if (otherwise) {
          otherwise();
        }
      }));
}

void MainLogic::showFailure(const BaseResponse& failure) { Seams::toast().toast(failure.msg); }

// Settles loginType in two chained reads, the login read being made only for an enabled stock
// account. Each of the three outcomes redraws both groups; until an answer comes, the previous
// loginType stands.
void MainLogic::initAccountStateValue() {
  DBManager& db = DBManager::getInstance();
  db.isStockEnable(this, bound([this](const DbResult<bool>& enabled) {
                     if (!enabled.value) {
                       state_->loginType = kNoStockAccount;
                       update(RebuildGroup::kUserAccount);
                       update(RebuildGroup::kUnitAsset);
                       return;
                     }
                     DBManager::getInstance().isStockLogin(this, bound([this](const DbResult<bool>& loggedIn) {
                                                             state_->loginType =
                                                                 loggedIn.value ? kStockLoggedIn : kStockNotLoggedIn;
                                                             update(RebuildGroup::kUserAccount);
                                                             update(RebuildGroup::kUnitAsset);
                                                           }));
                   }));
}

void MainLogic::initUserInfo() {
  DBManager& db = DBManager::getInstance();
  db.getUser(this, bound([this](const DbResult<DBUser>& user) {
               // No update here: the account reply below redraws kUserAccount once both records
               // are in the state.
               state_->dbUser = user.value;
               state_->organUserType = user.value.organUserType.value_or(0);
             }));
  // Jobs run in call order, so the user is in when the account arrives.
  db.getTradeAccount(DBUserTradeAccount::kSecuritiesType, this,
                     bound([this](const DbResult<DBUserTradeAccount>& account) {
                       state_->stockTradeAccount = account.value;
                       update(RebuildGroup::kUserAccount);
                     }));
}

void MainLogic::getStockMarketIndex() {
  MarketApi::getStockMainIndex(this,
                               bound([this](const RespStockMarketIndex& reply) { applyStockMarketIndex(reply); }));
}

// Rebuilds the index bar in the order of the reply. The list holds the splash maps' own records,
// so writing the quote fields here changes what other holders of those records see.
void MainLogic::applyStockMarketIndex(const RespStockMarketIndex& reply) {
  state_->indexBarList.clear();
  if (splashState_) {
    for (const IndexInfo& info : reply.data.indexInfos) {
      const StockRef* found = splashState_->stockIndexListMaps.find(info.code);
      // Skips a code the map lacks as well as one whose entry is null; with three codes in the
      // reply and one unknown, the bar gets two entries.
      if (!found || !*found) continue;
      StockInfo& entry = **found;
      entry.riseNum = info.changeValue;
      entry.risePercent = info.changeRate;
      entry.lastPrice = info.lastPrice;
      state_->indexBarList.append(*found);
    }
  }
  // Runs even when nothing matched, because the list was emptied above.
  update();
}

// Reads units and positions together, as getPositionList does; the two differ only in the options
// they ask for.
void MainLogic::getUserTradeInfoList(bool withLoading) { readRecords({.unitsLoading = withLoading}); }

void MainLogic::getPositionList(int ispush, bool withLoading) {
  readRecords({.ispush = ispush, .positionsLoading = withLoading});
}

void MainLogic::readRecords(const AccountRecordsRead::Ask& ask) {
  // A wish made while the login check of another runs goes with that one.
  if (records_.want(ask)) return;
  // Logged out, nothing is sent and the gathered wish is dropped.
  whenStockLogin(bound([this] { sendRecordsRead(); }), bound([this] { records_.forget(); }));
}

// Sends both requests under one read number. Each reply is handed to records_ with that number,
// and applyRecords runs only when records_ gives back a whole snapshot, so the two replies may
// arrive in either order.
void MainLogic::sendRecordsRead() {
  const AccountRecordsRead::Sent sent = records_.send();
  // Copied out because the callbacks run after `sent` is gone.
  const quint64 read = sent.read;
  TradeApi::getUnitAsset(this, bound([this, read](const RespUnitAsset& reply) {
                           if (auto whole = records_.unitsArrived(read, reply)) applyRecords(*whole);
                         }),
                         sent.ask.unitsLoading);
  TradeApi::getTradePositionList(this, bound([this, read](const RespStockPositionList& reply) {
                                   if (auto whole = records_.positionsArrived(read, reply)) applyRecords(*whole);
                                 }),
                                 sent.ask.ispush, bound([this](const BaseResponse& failure) { showFailure(failure); }),
                                 sent.ask.positionsLoading);
}

void MainLogic::takeUnits(const RespUnitAsset& reply) {
  MainState& s = *state_;
  // Overwrites only the places the reply names; a currency missing from it keeps its earlier
  // record. Unit 0 in HKD goes to the wallet, not to the HKD place.
  for (const UnitAssetInfo& unit : reply.data) s.storeUnit(unit);
  s.unitsLoaded = true;
}

void MainLogic::takePositions(const RespStockPositionList& reply) {
  // Emptied first, so that a position no longer in the reply disappears and putIfAbsent finds no
  // older record in the way.
  state_->positionMap.clear();
  for (const StockPositionInfo& position : reply.data) state_->positionMap.putIfAbsent(position);
  // Goes out once the map is refilled, but before the callers calculate anything from it.
  SocketPushes::announce(SocketPushes::Push::kPositionRefreshOver);
  // Must follow the refill, since it takes its codes from the map's keys.
  subscribePosition();
}

void MainLogic::applyUnitAsset(const RespUnitAsset& reply) {
  takeUnits(reply);
  dynamicCalculationAssets();
  update(RebuildGroup::kUnitAsset);
}

void MainLogic::applyPositionList(const RespStockPositionList& reply, bool withLoading) {
  takePositions(reply);
  calculationStockInitYK();
  // Only a read made with loading reports an empty list; a quiet one stays quiet.
  if (reply.data.isEmpty() && withLoading) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
  update(RebuildGroup::kUnitAsset);
}

void MainLogic::applyRecords(const AccountRecordsRead::Snapshot& records) {
  // Both in before anything is figured or drawn: no view ever sees one
  // record of this read beside the other of the read before.
  takeUnits(records.units);
  takePositions(records.positions);
  // A true result redraws the position list and announces the positions; otherwise the assets
  // still have to be calculated from the new units, which the other branch does.
  if (AssetCalculation::calculationStockInitYK(*state_, rates())) {
    update(RebuildGroup::kPositionList);
    // Carries every key in the map, not just those whose figures moved.
    Q_EMIT positionsChanged(state_->positionMap.keys());
  } else {
    dynamicCalculationAssets();
  }
  if (records.positions.data.isEmpty() && records.positionsLoading)
    Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
  update(RebuildGroup::kUnitAsset);
}

// Goes by the loginType already in the state, while the records read asks the database again
// before it sends. The user's data is fetched alongside, without waiting for the records.
void MainLogic::unitAssetRefresh() {
  if (state_->loginType != kStockLoggedIn) return;
  getUserTradeInfoList(true);
  getUserInfo();
}

void MainLogic::getUserInfo() {
  LoginApi::getUserInfo(this, bound([this](const RespEmailLogin& reply) {
                          // The reply is saved first and then read back through initUserInfo, so
                          // the state is filled from the database here as well.
                          DBManager::getInstance().saveUser(reply, this,
                                                            bound([this](const DbResult<qint64>&) { initUserInfo(); }));
                        }),
                        false);
}

void MainLogic::getMessageList() {
  whenStockLogin(bound([this] {
    ReqMessage request;
    request.start = 0;
    // One message is enough, as applyMessageList only looks at whether the list is empty.
    request.size = 1;
    request.state = 2;  // unread only
    MessageApi::getMessageList(this, request, bound([this](const RespMessage& reply) { applyMessageList(reply); }),
                               bound([this](const BaseResponse& failure) { showFailure(failure); }));
  }));
}

void MainLogic::applyMessageList(const RespMessage& reply) {
  state_->hasUnreadMessage = !reply.data.isEmpty();
  update(RebuildGroup::kMessageButton);
}

// A reply, a failed request and a logged-out account all end in applyMarketSub, so the flag is
// stored and the subscription made in each case.
void MainLogic::queryMarketSub() {
  whenStockLogin(bound([this] {
                   MarketApi::queryMarketSub(this,
                                             bound([this](const RespSubStockMarket& reply) { applyMarketSub(&reply); }),
                                             bound([this](const BaseResponse&) { applyMarketSub(nullptr); }));
                 }),
                 bound([this] { applyMarketSub(nullptr); }));
}

void MainLogic::applyMarketSub(const RespSubStockMarket* reply) {
  // Quotes count as delayed unless a reply says they are real time: null gives true, a reply
  // without real time gives true, one with it gives false.
  const bool delayed = !(reply && reply->data.realTime());
  // Stored before subscribe(), so that anything reading the flag from there on finds the new
  // value.
  SharedPrefs::setBool(QString::fromLatin1(PrefKeys::kIsDelayMarket), delayed);
  subscribe();
}

void MainLogic::subscribe() {
  // Calling an empty std::function throws, so a MainSockets with this entry unset is passed over.
  if (sockets_.bindAllRoutingKeys) sockets_.bindAllRoutingKeys();
}

void MainLogic::subscribePosition() {
  // The quote socket keeps keys given while it is down and subscribes them
  // at its next connect, so the codes go over in every state.
  if (sockets_.deleteAllPositionRoutingKeys) sockets_.deleteAllPositionRoutingKeys();
  if (sockets_.addPositionRoutingKey) sockets_.addPositionRoutingKey(state_->positionMap.keys());
}
