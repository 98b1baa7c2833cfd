#pragma once

// What the trade page shows; empty until the screen is built.
struct TradeState {};
