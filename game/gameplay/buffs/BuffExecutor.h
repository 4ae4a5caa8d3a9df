#pragma once

#include "game/data/records/BuffSettings.h"

class Insect;

// What an eaten insect asks of the session's buffs: to run one buff of its list.
class BuffExecutor {
public:
    // The session's buffs (BuffsManager's instance); null when there are none.
    static BuffExecutor* running();

    virtual void executeBuff(const BuffSettings& settings, Insect* carrier) = 0;

protected:
    ~BuffExecutor() = default;
};
