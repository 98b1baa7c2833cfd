#pragma once

// Display changes every view follows: the language and the day/night theme.

#include "utils/eventbus/bus_event.h"

QD_BUS_EVENT(EventLanguage);
QD_BUS_EVENT(EventNight);
