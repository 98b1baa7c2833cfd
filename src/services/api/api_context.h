#pragma once

#include "utils/common/delivery_context.h"

// The caller's context of an operation that does its own work (log lines,
// cache writes) before delivering: the work always runs, the delivery follows
// the rule of delivery_context.h.
using ApiContext = DeliveryContext;
