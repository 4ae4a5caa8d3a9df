#pragma once

#include "engine/scene/Layer.h"

class DebugSatietyField;
class DebugScoresField;
class Plant;

namespace ve::ui {
class EditBox;
}

// The debug menu of a running session: edit the nectar total, the score and the satiety. Nothing
// creates it in the game; closing it writes the typed nectar total (its whole part), while text
// that is not a number leaves the total as it was.
class UIDebugLayer : public ve::Layer {
public:
    static UIDebugLayer* create();
    static UIDebugLayer* createLayer() { return create(); }
    bool init() override;

    void appear(bool withSatiety);
    void disappear();
    void setPlant(Plant* plant);
    void setGlobalZOrder(float globalZOrder) override;

    ve::ui::EditBox* getNectarBox() const { return nectar_; }
    DebugScoresField* getScoresField() const { return scores_; }
    DebugSatietyField* getSatietyField() const { return satiety_; }

private:
    ve::ui::EditBox* nectar_ = nullptr;
    DebugScoresField* scores_ = nullptr;
    DebugSatietyField* satiety_ = nullptr;
};
