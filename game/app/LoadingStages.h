#pragma once

// The game's loading, in its one order: the loading screen runs one stage per tick, and tests,
// tools and benchmarks load the settings store through the same stages.
class LoadingStages {
public:
    // Stages 0 to 21 do the loading; stage 22 (the loading screen's own) creates the root scene.
    static constexpr int kCount = 23;
    static constexpr int kFinalStage = 22;

    // Runs one loading stage, 0 to 21 (see the table in LoadingStages.cpp).
    static void run(int stage);
    // Stages 0 to `last` in order, without their frames. Without `versionCheck` stage 1 does not
    // check the player file's version (tests that bring their own player file).
    static void runStages(int last, bool versionCheck = true);
    // What a stage loads, for logs and benchmarks.
    static const char* describe(int stage);

    // The settings store as stages 1 to 17 fill it, without the version check and without the
    // managers: every settings file, the sprite sheets, the animations and the button sound.
    static void loadSettingsStore();
    // Stages 0 to 21 in order, as the loading screen runs them, without its frames.
    static void runAll() { runStages(kFinalStage - 1); }
    // The stages that create the player's managers.
    static constexpr int kAchievementGoalsStage = 16;
    static constexpr int kPlayerDataStage = 18;
    static constexpr int kStringsStage = 20;
};
