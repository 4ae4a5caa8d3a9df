#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/data/records/CasesSettings.h"
#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/roles/ShopScreen.h"
#include "game/ui_base/VelmoraUILayer.h"

class CaseWidget;
class NectarWidget;
class VelmoraButton;
namespace ve {
class EventCustom;
class Node;
class Sprite;
}  // namespace ve

// The shop: four bonus cases bought with nectar and four nectar packs bought with money, the
// nectar balance, the ad button, an information button and an exit button. Buying happens in the
// tiles and their pop-ups; the screen also carries an older way of buying a case, heard on an
// event nothing sends.
class ShopLayer : public VelmoraUILayer, public ShopScreen {
public:
    struct InsectRecieved {
        std::string name;
        int gradeUps = 0;
        int bonusesReceived = 0;
        float x = 0;
        float y = 0;
    };

    static ShopLayer* create();
    bool init() override;

    void setVisible(bool visible) override;
    // The exit button and the eight tiles.
    void setTouchEnabled(bool enabled);
    void enablePlayLevelAfter(unsigned level, bool replay) override;
    void enableBuyingForChangedLevel() override;

    // The older case purchase.
    void buyCase(ve::EventCustom* event);

    const std::array<CaseWidget*, 4>& getCaseTiles() const { return cases_; }
    const std::array<NectarWidget*, 4>& getPackTiles() const { return packs_; }
    VelmoraButton* getExitButton() const { return exit_; }
    ve::Node* getContainer() const { return container_; }
    const std::map<std::string, InsectRecieved>& getRecievedInsects() const { return recieved_; }

private:
    void buildTitles();
    void buildTiles();
    void bindExit(const char* eventName);
    void bindExitOnce(std::function<void()> action);
    void startOpenAnimation();
    void fadeOutInterface();
    void prepareShowRecivedInsects();
    void showReturnButton();

    const std::array<std::string, 4> packTypes_{"Coin", "Wallet", "Bag", "Chest"};
    const std::array<std::string, 4> caseTypes_{"Handful", "Box", "Bank", "Suitcase"};
    CasesSettings casesSettings_;
    std::array<CaseWidget*, 4> cases_{};
    std::array<NectarWidget*, 4> packs_{};
    VelmoraButton* exit_ = nullptr;
    ve::Node* container_ = nullptr;
    ve::RefPtr<ve::Sprite> blackout_;
    std::map<std::string, InsectRecieved> recieved_;
    std::vector<ve::Node*> shownNodes_;
    AbstractObject events_;
};
