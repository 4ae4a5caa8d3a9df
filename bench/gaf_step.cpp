// Stepping the animations of a busy session: 100 animated objects of a plant-like asset (a root
// with two nested timelines of their own and a dozen sprites and points), one tick at a time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RunningScene.h"
#include "engine/base/RefPtr.h"
#include "engine/gaf/GafAsset.h"
#include "engine/gaf/GafAssetReader.h"
#include "engine/gaf/GafObject.h"
#include "engine/gaf/GafPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// Builds the JSON text of an animation asset in code, then times two things: ticking a scene full
// of looping objects made from one shared asset, and reading the text into an asset. The text is
// assembled from the inside out, sprites into timelines and nested timelines into the root.
constexpr int OBJECTS = 100;

// Gives each sprite a key on the first and last frame, 0 and 47 for a 48-frame timeline, so x,
// rotation and alpha differ between the ends. The text ends in a comma, so another object must
// follow it.
std::string spriteObjects(int count, int frames) {
    std::string objects;
    for (int index = 0; index < count; ++index) {
        const std::string n = std::to_string(index);
        objects += R"({"name": "part)" + n + R"(", "kind": "sprite", "sprite": "p)" + n +
                   R"(.png", "keys": [{"frame": 0, "x": )" + n + R"(, "rotation": -5},
                       {"frame": )" +
                   std::to_string(frames - 1) + R"(, "x": 40, "rotation": 5, "alpha": 0.5}]},)";
    }
    return objects;
}

// The extra objects must be empty or end in a comma, because the anchor always comes last and
// closes the list.
std::string timeline(int frames, const std::string& extraObjects) {
    return R"({"frames": )" + std::to_string(frames) +
           R"(, "size": [100, 100], "loop": true, "objects": [)" + spriteObjects(5, frames) +
           extraObjects + R"({"name": "anchor", "kind": "point"}]})";
}

// Three timelines of 60, 48 and 32 frames, each with five sprites and one point.
std::string plantLikeAsset() {
    const std::string nested = R"({"name": "head", "kind": "timeline", "timeline": )" +
                               timeline(48, "") + R"(, "keys": [{"frame": 0, "x": 50}]},
        {"name": "leafs", "kind": "timeline", "timeline": )" +
                               timeline(32, "") + "},";
    return R"({"format": "velmora-gaf", "version": 1, "root": )" + timeline(60, nested) + "}";
}

// Returns a plain node of fixed size whatever the name, so no picture files are needed.
ve::Node* picture(const std::string&) {
    ve::Node* node = ve::Node::create();
    node->setContentSize(ve::Size(32, 32));
    return node;
}

void BM_StepHundredObjects(benchmark::State& state) {
    // The factory is set for the whole process, hence the reset to null at the end.
    ve::GafPlayer::setSpriteFactory(&picture);
    ve::RefPtr<ve::Scene> scene = bench::startRunningScene();
    ve::Director* director = ve::Director::getInstance();
    ve::RefPtr<ve::GafAsset> asset = ve::GafAsset::createWithText(plantLikeAsset(), "bench.gaf");
    for (int index = 0; index < OBJECTS; ++index) {
        ve::GafObject* object = ve::GafObject::create(asset.get());
        object->setLooped(true);
        scene->addChild(object);
        object->start();
    }
    ve::Scheduler* scheduler = director->getScheduler();
    for (auto _ : state) {
        scheduler->tick(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
    // Drops this reference first, so that the scene is not kept alive past the Director's reset.
    scene = nullptr;
    ve::Director::resetInstance();
    ve::GafPlayer::setSpriteFactory(nullptr);
}
BENCHMARK(BM_StepHundredObjects);

void BM_ReadAsset(benchmark::State& state) {
    const std::string text = plantLikeAsset();
    for (auto _ : state) {
        auto asset = ve::GafAssetReader::read(text, "bench.gaf");
        benchmark::DoNotOptimize(asset);
    }
}
BENCHMARK(BM_ReadAsset);

}  // namespace
