#pragma once

#include "loopback_peer.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/fakes/fake_toast.h"
#include "utils/http/fake_session_end.h"

#include "common/server_addresses.h"
#include "services/protobuf/trade_message.pb.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/byte_utils.h"
#include "utils/socket/socket_manager.h"

#include <gtest/gtest.h>

#include <memory>

// A trade socket against a raw loopback peer, with fake clock, toast,
// loading overlay, navigator and session end, and message ids 1, 2, 3 …
class TradeSocketTest : public ::testing::Test {
 protected:
  static constexpr int kLoginFrameSize = 16 + 9;  // token "tk", user 1234

  void SetUp() override {
    SharedPrefs::setString(PrefKeys::kToken, "tk");
    SharedPrefs::setInt(PrefKeys::kUserId, 1234);
    SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
    ServerAddresses addresses = ServerAddresses::current();
    addresses.tradeSocketHost = "127.0.0.1";
    addresses.tradeSocketPort = peer.port();
    ServerAddresses::set(addresses);
    SocketManager::Options options;
    options.msgIds = [this] { return nextId++; };
    manager = std::make_unique<SocketManager>(options);
    sessionEnd.onTrade = [this] { manager->endSession(); };
  }

  static QByteArray frame(quint8 type, quint8 status = 0, const QByteArray& body = {}) {
    QByteArray bytes = *ByteUtils::packageData(type, body);
    bytes[3] = char(status);
    return bytes;
  }

  static QByteArray serialized(const google::protobuf::MessageLite& message) { return ByteUtils::serialize(message); }

  static QByteArray reply(quint8 type, qint64 msgId, int errorCode = 0, quint8 status = 0) {
    OrderResp response;
    response.set_msgid(msgId);
    response.set_errorcode(errorCode);
    return frame(type, status, serialized(response));
  }

  // Connects and waits for the login frame on connection `index`.
  bool connectAndAwaitLogin(int index = 0) {
    manager->connect();
    return waitUntil([&] { return peer.connectionCount() > index && peer.received(index).size() >= kLoginFrameSize; });
  }

  // Connects, answers the login and waits until the heartbeat runs.
  bool connectAndLogin() {
    if (!connectAndAwaitLogin()) return false;
    peer.write(frame(SYS_OP_INIT));
    return waitUntil([&] { return manager->heartbeatRunning(); });
  }

  FakeClock clock;
  FakeToast toast;
  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  LoopbackPeer peer;
  qint64 nextId = 1;
  // A session's end ends this manager's session.
  FakeSessionEnd sessionEnd;
  std::unique_ptr<SocketManager> manager;
};
