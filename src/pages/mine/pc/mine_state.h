#pragma once

// What the funds page shows; empty until the screen is built.
struct MineState {};
