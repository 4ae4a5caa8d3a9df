// The animation player's object cap. A few kilobytes of shared timelines that would build billions
// of objects are refused at once; and an insect whose animation builds exactly the 1,000 objects an
// instance may have, against the shipped one, through 30 s of level 1 in the gameplay layer (run
// each with its own --benchmark_filter so that the peak resident size is its own).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/support/GameplayContent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/gaf/GafAssetReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/Cache.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/gameplay/plant/Plant.h"
#include "tests/support/GameplayStore.h"

namespace {

// Measures the limit on built objects from two sides. One generates JSON in which each timeline
// refers twice to the one before it, and times the reader turning it down. The other rewrites one
// insect file in a temporary copy of the content pack so that it builds kMaxObjects, loads that
// copy or the untouched pack, and times whole sessions on it. The store has to be loaded before
// playLevelOne runs, and the copy stays on disk until the last iteration is over.
constexpr int kMaxObjects = 1000;
constexpr int kTicks = 30 * 60;
constexpr const char* kInsectFile = "fly.gaf";  // the first insect of level 1

using rapidjson::Value;

// t0 holds two points; every later timeline uses the one before it twice.
std::string doublingReferences(int depth) {
    std::string library =
        R"("t0": {"frames": 2, "objects": [{"kind": "point"}, {"kind": "point"}]})";
    // The text grows by one entry a level while the objects more than double: a timeline builds 2
    // plus twice the one below, so t0 gives 2, t1 gives 6, t2 gives 14 and t30 gives 2^32 - 2.
    for (int level = 1; level <= depth; ++level) {
        const std::string below = "\"t" + std::to_string(level - 1) + "\"";
        library += ",\"t" + std::to_string(level) +
                   R"(": {"frames": 2, "objects": [{"kind": "timeline", "timeline": )" + below +
                   R"(}, {"kind": "timeline", "timeline": )" + below + "}]}";
    }
    // The root uses the last timeline once, which adds one object: depth 1 makes 7 in all, depth
    // 30 makes 4,294,967,295.
    return R"({"format": "velmora-gaf", "version": 1, "timelines": {)" + library +
           R"(}, "root": {"frames": 2, "objects": [{"kind": "timeline", "timeline": "t)" +
           std::to_string(depth) + R"("}]}})";
}

class DiscardingSink : public ve::LogSink {
public:
    void write(ve::LogLevel, std::string_view, std::string_view) override {}
};

void BM_RefuseMultiplyingReferences(benchmark::State& state) {
    const std::string text = doublingReferences(30);  // 2^32 - 1 objects
    // Whatever the reader logs on a refusal would add output to the measured time, so messages go
    // nowhere until the former sink is put back after the loop.
    const auto previous = ve::Log::setSink(std::make_shared<DiscardingSink>());
    for (auto _ : state) {
        auto asset = ve::GafAssetReader::read(text, "doubling.gaf");
        // An asset here means that the limit did not stop the file, so the run is reported as an
        // error and not as a time.
        if (asset) {
            state.SkipWithError("the doubling file was read");
        }
        benchmark::DoNotOptimize(asset);
    }
    ve::Log::setSink(previous);
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RefuseMultiplyingReferences)->Unit(benchmark::kMillisecond);

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The objects one instance of `timeline` builds, shared timelines counted at every use.
int objectsUnder(const Value& timeline, const Value& library) {
    // Nothing is remembered between uses, so the walk takes as many steps as there are objects.
    // That suits a shipped animation but not the doubling text, and a timeline that reached itself
    // would never end.
    int objects = 0;
    if (!timeline.HasMember("objects")) {
        return 0;
    }
    for (const Value& object : timeline["objects"].GetArray()) {
        ++objects;
        if (object.HasMember("timeline")) {
            // A timeline is either written in place or named by a string, which must then be a key
            // of the library.
            const Value& nested = object["timeline"];
            objects +=
                objectsUnder(nested.IsString() ? library[nested.GetString()] : nested, library);
        }
    }
    return objects;
}

// Searches depth first in file order and follows shared timelines; null means that no sprite was
// found at any depth. The pointer belongs to the document, so atTheCap copies the name before it
// changes the tree.
const char* firstSpriteName(const Value& timeline, const Value& library) {
    for (const Value& object : timeline["objects"].GetArray()) {
        if (object.HasMember("sprite")) {
            return object["sprite"].GetString();
        }
        if (object.HasMember("timeline")) {
            const Value& nested = object["timeline"];
            if (const char* name = firstSpriteName(
                    nested.IsString() ? library[nested.GetString()] : nested, library)) {
                return name;
            }
        }
    }
    return nullptr;
}

// The shipped animation with uses of a shared timeline of nine of its own sprites (ten objects a
// use) and points added until an instance builds exactly the cap.
std::string atTheCap(const std::string& shipped) {
    rapidjson::Document document;
    document.Parse(shipped.c_str());
    auto& allocator = document.GetAllocator();
    // Done before the reference to the root is taken, because AddMember can move the document's
    // members to a larger block and leave earlier references dangling. Later additions go inside
    // the timelines and the root's array, so `root` stays valid.
    if (!document.HasMember("timelines")) {
        document.AddMember("timelines", Value(rapidjson::kObjectType), allocator);
    }
    Value& root = document["root"];
    const int frames = root["frames"].GetInt();
    const std::string sprite = firstSpriteName(root, document["timelines"]);
    Value bulk(rapidjson::kObjectType);
    bulk.AddMember("frames", frames, allocator);
    Value bulkObjects(rapidjson::kArrayType);
    for (int index = 0; index < 9; ++index) {
        Value object(rapidjson::kObjectType);
        object.AddMember("kind", "sprite", allocator);
        // The name is copied into the document's allocator because `sprite` is a local string; the
        // literals are stored by reference, which their static lifetime allows.
        object.AddMember("sprite", Value(sprite.c_str(), allocator), allocator);
        Value keys(rapidjson::kArrayType);
        Value first(rapidjson::kObjectType);
        first.AddMember("frame", 0, allocator);
        // The sprites start 3 apart and have a different x and rotation at their two keys: index 4
        // goes from x 12 on the first frame to 32 on the last.
        first.AddMember("x", index * 3, allocator);
        Value last(rapidjson::kObjectType);
        last.AddMember("frame", frames - 1, allocator);
        last.AddMember("x", index * 3 + 20, allocator);
        last.AddMember("rotation", 30, allocator);
        // PushBack and AddMember move their argument and leave it null, so every value is built
        // anew in each round.
        keys.PushBack(first, allocator);
        keys.PushBack(last, allocator);
        object.AddMember("keys", keys, allocator);
        bulkObjects.PushBack(object, allocator);
    }
    bulk.AddMember("objects", bulkObjects, allocator);
    document["timelines"].AddMember("cap_bulk", bulk, allocator);
    // cap_bulk is in the library by now but no object uses it yet, so this counts the shipped
    // animation alone.
    int objects = objectsUnder(root, document["timelines"]);
    Value& rootObjects = root["objects"];
    // One use costs ten: the timeline object itself and its nine sprites. Points fill the rest one
    // by one: from 137, 86 uses reach 997 and three points reach 1,000. An animation already at
    // the cap gets neither.
    while (objects + 10 <= kMaxObjects) {
        Value use(rapidjson::kObjectType);
        use.AddMember("kind", "timeline", allocator);
        use.AddMember("timeline", "cap_bulk", allocator);
        rootObjects.PushBack(use, allocator);
        objects += 10;
    }
    for (; objects < kMaxObjects; ++objects) {
        Value point(rapidjson::kObjectType);
        point.AddMember("kind", "point", allocator);
        rootObjects.PushBack(point, allocator);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

std::filesystem::path copiedContentFolder() {
    // The process id keeps simultaneous runs apart, and the path is the same at each call, so the
    // benchmark can remove what contentWithInsectAtTheCap made.
    return std::filesystem::temp_directory_path() / ("velmora-gaf-cap-" + std::to_string(getpid()));
}

// The content pack beside the program, copied with the insect's animation at the cap.
std::string contentWithInsectAtTheCap() {
    const std::filesystem::path copy = copiedContentFolder() / "content";
    // Clears what an earlier process with the same id may have left. Only the parent is created,
    // since the copy makes the content folder itself.
    std::filesystem::remove_all(copy.parent_path());
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy(bench::contentBesideProgram(), copy,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path insect = copy / "Animations" / kInsectFile;
    const std::string capped = atTheCap(fileText(insect));
    // Tried before the file is replaced; the empty path tells the benchmark that the reader
    // refused the text.
    if (!ve::GafAssetReader::read(capped, kInsectFile)) {
        return {};
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // pack is loaded.
    std::ofstream(insect, std::ios::binary) << capped;
    return copy.string() + "/";
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that never falls, so the
    // difference of two readings shows only memory above the earlier peak.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 30 s of level 1 in the gameplay layer as it plays by itself (the plant does not attack); the
// most insects on screen at once.
size_t playLevelOne() {
    // Every session starts from the same seed, so that the iterations can be compared.
    ve::Random::seed(5);
    ve::Director::resetInstance();
    ve::RefPtr<ve::Scene> scene = ve::Scene::create();
    ve::Director::getInstance()->runWithScene(scene.get());
    ve::Director::getInstance()->mainLoop(0);
    ve::RefPtr<HeadLayer> layer = HeadLayer::create();
    scene->addChild(layer.get());
    // Waits at most half a second for the plant to take its pose; the session starts afterwards
    // either way.
    for (int step = 0; step < 30 && !layer->getPlant()->isPosing(); ++step) {
        ve::Director::getInstance()->mainLoop(1.0f / 60);
    }
    layer->startNewGameSession(1, false);
    size_t mostInsects = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        ve::Director::getInstance()->mainLoop(1.0f / 60);
        // Read after each of the 1,800 ticks: the highest count at one moment, not the number of
        // insects that appeared.
        mostInsects = std::max(mostInsects, layer->getInsects().size());
    }
    // The session ends while the layer still exists, and the layer and the scene are released
    // before the singletons are reset.
    layer->exitGame(false);
    layer = nullptr;
    scene = nullptr;
    BuffsManager::resetInstance();
    BackgroundManager::resetInstance();
    ve::Director::resetInstance();
    return mostInsects;
}

// Argument 0: the shipped insect; 1: its animation at the cap.
void BM_LevelOneThirtySeconds(benchmark::State& state) {
    ve::Log::setMinimumLevel(ve::LogLevel::Error);
    const bool capped = state.range(0) == 1;
    const std::string content =
        capped ? contentWithInsectAtTheCap() : bench::contentBesideProgram();
    if (content.empty()) {
        state.SkipWithError("the file at the cap was refused");
        return;
    }
    test_support::loadGameplayStore(content);
    // Taken after the store is loaded, so the growth leaves out copying, parsing and loading.
    const double before = peakResidentMegabytes();
    size_t mostInsects = 0;
    for (auto _ : state) {
        mostInsects = playLevelOne();
    }
    state.counters["most_insects"] = static_cast<double>(mostInsects);
    state.counters["peak_rss_growth_mb"] = peakResidentMegabytes() - before;
    if (capped) {
        std::filesystem::remove_all(copiedContentFolder());
    }
}
// The fixed count makes the memory growth of both arguments span the same number of sessions.
BENCHMARK(BM_LevelOneThirtySeconds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
