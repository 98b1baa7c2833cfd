#pragma once

// Changes of the customer's own details made in the settings.

#include "utils/eventbus/bus_event.h"

QD_BUS_EVENT(RefreshBasicInfo);
QD_BUS_EVENT(RefreshModifyEmail);
QD_BUS_EVENT(RefreshModifyPhone);
