#pragma once

// The basic-information tab shows the main window's user and securities
// account (SettingSession); it keeps nothing of its own.
struct BasicInfoState {};
