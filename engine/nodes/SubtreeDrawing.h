#pragma once

#include <vector>

namespace ve {

class Node;
class Renderer;

// Draws the visible nodes under `root` (root included) in draw order, as the director draws a
// scene. Render textures draw what they capture this way.
void drawSubtree(Renderer& renderer, Node* root);
// Draws the visible children of `parent` and their subtrees, in draw order, without the parent.
void drawChildren(Renderer& renderer, const Node* parent);

}  // namespace ve
