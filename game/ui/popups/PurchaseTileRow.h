#pragma once

namespace ve {
class Node;
}

// The places of the four tiles of a purchase pop-up, left to right, and their height above the
// design area's lower edge.
inline constexpr float kTileColumns[] = {29, 76, 122, 168};
inline constexpr float kTileRowY = 194;

// The "sale" badge over the tiles of a purchase pop-up; it takes no touches.
void addSaleBadge(ve::Node& body);
