#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "game/data/records/CasesSettings.h"
#include "game/player/CaseDraw.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

// The tile of one bonus case: its picture, title, bonus count and nectar price. Outside buy mode a
// tap opens the purchase confirmation with a tile of its own in buy mode; in buy mode a tap buys
// the case (draw, spend, save) and reveals what was received over the pop-up that holds it.
class CaseWidget : public VelmoraButton {
public:
    // One insect of the reveal: what it received and its place in the summary.
    struct InsectRecieved {
        std::string name;
        int gradeUps = 0;
        int bonusesReceived = 0;
        float x = 0;
        float y = 0;
    };

    // `third` is kept and has no effect. Null only when the tile's images cannot be set up.
    static CaseWidget* create(const InsectsCaseData& caseData, bool showTitle, bool buyMode,
                              bool third);
    bool init(const InsectsCaseData& caseData, bool showTitle, bool buyMode, bool third);

    // The tile's tap.
    void buy();

    // The reveal, each step starting the next when its animation ends.
    void startOpenAnimation();
    void fadeOutInterface();
    void prepareShowRecivedInsects();
    void showInsectInRow(std::list<InsectRecieved> insects);
    void showReturnButton();

    const InsectsCaseData& getCaseData() const { return caseData_; }
    bool isBuyMode() const { return buyMode_; }
    const std::map<std::string, InsectRecieved>& getRecievedInsects() const { return recieved_; }
    // The summary nodes shown by the reveal, until its exit tap.
    const std::vector<ve::Node*>& getShownNodes() const { return shownNodes_; }
    ve::Sprite* getBlackout() const { return blackout_.get(); }
    RText* getTitleText() const { return title_; }
    RText* getBonusCountText() const { return bonusCount_; }
    RText* getCostText() const { return cost_; }

private:
    void buildLooks(bool showTitle);
    void openConfirmation();
    void openBuyNectar();
    void takeReceived(const CaseDraw::ReceivedInsects& received);
    void startReveal();

    InsectsCaseData caseData_;
    bool buyMode_ = false;
    bool third_ = false;
    RText* title_ = nullptr;
    RText* bonusCount_ = nullptr;
    ve::Sprite* bonusIcon_ = nullptr;
    RText* cost_ = nullptr;
    ve::Sprite* nectarDrop_ = nullptr;
    std::map<std::string, InsectRecieved> recieved_;
    ve::RefPtr<ve::Sprite> blackout_;
    std::vector<ve::Node*> shownNodes_;
};
