#pragma once

#include <string>

#include "engine/ui/Layout.h"

class RText;
namespace ve {
class DrawNode;
}

// The panel of one completed achievement: its title and description on a dark band.
class AchievementPopUpWidget : public ve::ui::Layout {
public:
    static AchievementPopUpWidget* create(const std::string& title, const std::string& description);
    bool init(const std::string& title, const std::string& description);
    // On the panel, its band and both texts.
    void setGlobalZOrder(float globalZOrder) override;

    RText* getTitleLabel() const { return title_; }
    RText* getDescriptionLabel() const { return description_; }

private:
    ve::DrawNode* band_ = nullptr;
    RText* title_ = nullptr;
    RText* description_ = nullptr;
};
