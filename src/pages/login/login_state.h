#pragma once

// What the sign-in window shows; empty until the screen is built.
struct LoginState {};
