#pragma once

// What the market quote list shows; empty until the screen is built.
struct MarketState {};
