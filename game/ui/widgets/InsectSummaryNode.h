#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace ve {
class Node;
}

// One insect of a case's reveal: its icon with a "+N" grade-up arrow and a "+N" bonus count, as
// the case tile and the shop's older purchase show them, popped in one after the other.
class InsectSummaryNode {
public:
    struct Entry {
        std::string name;
        int gradeUps = 0;
        int bonuses = 0;
        ve::Vec2 place;
    };

    // The icon "icon_<name>.png" ("multiwasp" for the wasp) and its badges, at the entry's place.
    static ve::Node* create(const Entry& entry, float iconScale);
    // Adds each entry's node to `parent` in turn (remembered in `shown`), each child popping to
    // 1.25 times its scale and back; the next entry follows the last pop, `then` the last entry.
    static void showInRows(ve::Node& parent, std::vector<Entry> entries, float iconScale,
                           std::vector<ve::Node*>& shown, std::function<void()> then);
    // Shows every child of the node from scale 0, each popping to 1.25 times its scale and back
    // (in 0.25 s and 1/12 s unless told); `then` runs after the last child's pop.
    static void popChildren(ve::Node* node, std::function<void()> then, float grow = 0.25f,
                            float settle = 1.0f / 12);
    // The icon's file of an insect name.
    static std::string iconName(const std::string& insect);
};
