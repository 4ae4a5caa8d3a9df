#pragma once

#include "engine/gaf/GafObject.h"

// A developer's test animation: "ace.gaf" at scale 0.15 in the middle of the screen, playing at
// 60 frames a second. Nothing creates it; null when the file is not there.
class TestObject : public ve::GafObject {
public:
    static TestObject* create();
    bool init();
};
