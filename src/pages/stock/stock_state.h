#pragma once

// What the stock detail shows; empty until the screen is built.
struct StockState {};
