#pragma once

// What the main window shows; empty until the screen is built.
struct MainState {};
