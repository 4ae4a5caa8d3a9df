#pragma once

// The settings screen: the root scene enables its reset-progress button when it is opened from
// the home screen and disables it from anywhere else.
class SettingsScreen {
public:
    virtual ~SettingsScreen() = default;
    virtual void enableResetProgressButton() = 0;
    virtual void disableResetProgresButton() = 0;
};
