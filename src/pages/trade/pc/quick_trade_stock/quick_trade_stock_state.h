#pragma once

// What the quick order window shows; empty until the order form is built.
struct QuickTradeStockState {};
