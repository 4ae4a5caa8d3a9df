#pragma once

#include <map>
#include <string>

#include "game/gameplay/AbstractObject.h"
#include "game/ui_base/VelmoraUILayer.h"

class InsectIcon;
class RText;
namespace ve {
class EventCustom;
class Touch;
class Event;
}  // namespace ve

// The insect collection: a row of usual insects, a row with the wasp and the safe wasp, then the
// bonus insects in rows of four; each icon refreshed every time the screen is shown from hidden.
class CollectionLayer : public VelmoraUILayer {
public:
    static CollectionLayer* create();
    void setVisible(bool visible) override;
    bool init() override;
    virtual bool onTouchBegan(ve::Touch* touch, ve::Event* event);

    void updateCollection();

    const std::map<std::string, InsectIcon*>& getIcons() const { return icons_; }
    InsectIcon* getIcon(const std::string& name) const;
    RText* getTitle() const { return title_; }

private:
    void addIcon(const std::string& name, bool withoutAmount, float x, float y);
    void hideIconsAndTitle(ve::EventCustom* event);

    std::map<std::string, InsectIcon*> icons_;
    RText* title_ = nullptr;
    bool held_ = false;
    std::string heldIcon_;
    AbstractObject events_;
};
