#pragma once

// Registers the class of every data buff type (value, motion and spawn buffs) with the buffs
// manager; BuffsManager::create runs it, so every session and fixture has them.
void registerDataBuffFactories();
