#pragma once

#include "engine/scene/Node.h"

class RText;
namespace ve {
class Sprite;
}

// A star goal of a level: the star, lit or dark, with its time under it ("-" for a time of 0).
// The level start and the level results screens show three side by side.
class StarColumn : public ve::Node {
public:
    // `gap`: how far under the star's bottom edge the time text's anchor lies.
    static StarColumn* create(bool lit, float starTime, float gap);
    bool init(bool lit, float starTime, float gap);

    bool isLit() const { return lit_; }
    ve::Sprite* getStar() const { return star_; }
    RText* getTimeText() const { return time_; }

private:
    ve::Sprite* star_ = nullptr;
    RText* time_ = nullptr;
    bool lit_ = false;
};
