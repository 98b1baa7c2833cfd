/*
 * Fetches the history depth kept as a component of its broker.
 */
#include "market/candle_history.h"

#include "local_broker.h"

CandleHistory& CandleHistory::of(LocalBroker& broker) { return broker.component<CandleHistory>(); }
