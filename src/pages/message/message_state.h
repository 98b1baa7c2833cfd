#pragma once

// What the message centre shows; empty until the screen is built.
struct MessageState {};
