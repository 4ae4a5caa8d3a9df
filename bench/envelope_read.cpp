// Reading a 1 MB enciphered settings file: Base64, AES-128-CBC and the JSON parse.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"
#include "game/data/JsonParser.h"

namespace {

rapidjson::Value levelRecord(int level, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value record(rapidjson::kObjectType);
    record.AddMember("Level", level, allocator);
    record.AddMember("SatietyStart", 10.5, allocator);
    record.AddMember("SatietySpeed", 0.0125 * level, allocator);
    record.AddMember("Background", rapidjson::Value("meadow", allocator), allocator);
    record.AddMember("UseEnergyLevelMode", true, allocator);
    rapidjson::Value insects(rapidjson::kArrayType);
    for (const char* insect : {"Bee", "Fly", "Wasp", "Butterfly"}) {
        insects.PushBack(rapidjson::Value(insect, allocator), allocator);
    }
    record.AddMember("AvailableInsects", insects, allocator);
    record.AddMember("RespawnTime", rapidjson::Value("2+{0;30}*GameTime/10", allocator), allocator);
    return record;
}

// A levels-like document whose file (Base64, 4/3 of the JSON text) is about 1 MB.
rapidjson::Document settingsDocument() {
    constexpr size_t kFileSize = 1u << 20;
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    // Each record takes its own text plus the deeper indentation of its lines inside the array.
    const size_t recordSize = JsonParser::serialise(levelRecord(0, allocator))->size() * 3 / 2;
    rapidjson::Value levels(rapidjson::kArrayType);
    for (size_t level = 0; level * recordSize < kFileSize * 3 / 4; ++level) {
        levels.PushBack(levelRecord(static_cast<int>(level), allocator), allocator);
    }
    document.AddMember("Levels", levels, allocator);
    return document;
}

const std::string& benchmarkFile() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "velmora-envelope-1mb.data").string();
        JsonParser::writeDocument(settingsDocument(), file, true);
        return file;
    }();
    return path;
}

void BM_ReadEncipheredSettingsFile(benchmark::State& state) {
    const std::string& path = benchmarkFile();
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        auto document = JsonParser::parseFile(path, false, true);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
    state.SetLabel(path);
}
BENCHMARK(BM_ReadEncipheredSettingsFile)->Unit(benchmark::kMillisecond);

void BM_OpenEnvelopeOnly(benchmark::State& state) {
    const std::string text = ve::FileUtils::getInstance()->getStringFromFile(benchmarkFile());
    for (auto _ : state) {
        auto json = envelope::open(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpenEnvelopeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
