#include "api_funds/wallet_state.h"

#include "local_broker.h"

WalletState& WalletState::of(LocalBroker& broker) { return broker.component<WalletState>(); }
