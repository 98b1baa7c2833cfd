#pragma once

// What the watchlist shows; empty until the screen is built.
struct OptionalState {};
