#pragma once

#include "game/data/records/CasesSettings.h"
#include "game/ui/popups/SplashLayer.h"

class VelmoraButton;

// "Confirm the purchase?" over a bonus case: the case tile (in buy mode, so that tapping it buys)
// and five lines of what the case holds. The return button cancels.
class SplashConfirmBuyInsectsLayer : public SplashLayer {
public:
    static SplashConfirmBuyInsectsLayer* create(VelmoraButton* caseTile,
                                                const InsectsCaseData& caseData);
    bool init(VelmoraButton* caseTile, const InsectsCaseData& caseData);

    // A booster count as the contents show it: n, or "n-m" when the case adds up to r random
    // boosters (m = n + r).
    static std::string boosterRange(int boosters, int randomBoosters);

    VelmoraButton* getCaseTile() const { return caseTile_; }

private:
    void addContents(const InsectsCaseData& caseData);

    VelmoraButton* caseTile_ = nullptr;
};
