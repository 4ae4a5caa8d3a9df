#pragma once

// What a wasp's parent (the gameplay layer) does when the wasp bites the plant: flash red.
class WaspBiteFlash {
public:
    virtual ~WaspBiteFlash() = default;
    virtual void drawRedness() = 0;
};
