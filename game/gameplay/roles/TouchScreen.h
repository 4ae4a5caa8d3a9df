#pragma once

// A screen whose touch the root scene switches off while another screen or the energy layer lies
// over it, and back on when it returns.
class TouchScreen {
public:
    virtual ~TouchScreen() = default;
    virtual void setTouchEnabled(bool enabled) = 0;
};
