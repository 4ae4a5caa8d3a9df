// Reading enciphered settings files: Base64, AES-128-CBC and the JSON parse. Beside them the same
// work by OpenSSL (in this process, and as the openssl command line against the whole
// `velmora-data decode` process) on the same 2.4 MB file, so the two are compared in one run.

#include <benchmark/benchmark.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"
#include "game/data/EnvelopeKey.h"
#include "game/data/JsonParser.h"

// Generates settings documents of a wanted size, writes each to a temporary file once per process,
// and times several ways of reading it back. The in-process benchmarks take the file size as their
// argument, while the two whole-process ones spawn a program on the larger file and wait for it.
// All of them get their file from benchmarkFile, so runs on one size read the same bytes. The
// declaration here is needed because POSIX leaves it to the program to declare environ, which
// posix_spawnp passes on to the child.
extern char** environ;

namespace {

// The allocator must be that of the document the record will join, because rapidjson moves values
// into their parent without copying what they point to.
rapidjson::Value levelRecord(int level, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value record(rapidjson::kObjectType);
    record.AddMember("Level", level, allocator);
    record.AddMember("SatietyStart", 10.5, allocator);
    // Varies with the level, so the records are not all alike: level 4 gets 0.05.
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

// A levels-like document whose file (Base64, 4/3 of the JSON text) is about `fileSize` bytes.
rapidjson::Document settingsDocument(size_t fileSize) {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value levels(rapidjson::kArrayType);
    document.AddMember("Levels", levels, allocator);
    for (int level = 0;; ++level) {
        // Looked up again on each pass because AddMember moved the array into the document and
        // left the local value null.
        document["Levels"].PushBack(levelRecord(level, allocator), allocator);
        // Serialising the whole document is slow, so the size is checked only at levels 0, 256,
        // 512 and so on. For a file of 1,048,576 bytes the loop ends at the first check that finds
        // more than 786,432 bytes of JSON, so the result can overshoot by up to 256 records.
        if (level % 256 == 0 && JsonParser::serialise(document)->size() * 4 / 3 > fileSize) {
            break;
        }
    }
    return document;
}

// An empty path marks a size not yet written in this process. The returned reference stays valid
// when other sizes are added, since std::map does not move its entries.
const std::string& benchmarkFile(size_t fileSize) {
    static std::map<size_t, std::string> paths;
    auto& path = paths[fileSize];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("velmora-envelope-" + std::to_string(fileSize) + ".data"))
                   .string();
        JsonParser::writeDocument(settingsDocument(fileSize), path, true);
    }
    return path;
}

constexpr size_t kOneMegabyte = 1u << 20;
constexpr size_t kSettingsFileSize = 2'400'000;

// Writes the high half of each byte first, so 0x3f becomes "3f", the form the openssl command line
// takes for -K and -iv.
std::string hex(const std::array<uint8_t, 16>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Runs the program to its end with its standard output thrown away.
void runToEnd(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Redirects descriptor 1 only, so error messages of the child still appear.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers lead into the strings of the arguments, which must therefore outlive the
        // spawn call. The cast only satisfies the signature of posix_spawnp.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // A name without a slash is searched for in PATH, as with openssl, while a full path is used
    // directly. Waiting is done only after a successful spawn, since child would otherwise still
    // be 0 and waitpid would wait for any child of the process group.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_ReadEncipheredSettingsFile(benchmark::State& state) {
    const std::string& path = benchmarkFile(static_cast<size_t>(state.range(0)));
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        // Opens the file anew each time, so reading from disk counts here, unlike in the two
        // benchmarks below, which load the text before their loops.
        auto document = JsonParser::parseFile(path, false, true);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_ReadEncipheredSettingsFile)
    ->Arg(kOneMegabyte)
    ->Arg(kSettingsFileSize)
    ->Unit(benchmark::kMillisecond);

void BM_OpenEnvelopeOnly(benchmark::State& state) {
    const std::string text = ve::FileUtils::getInstance()->getStringFromFile(
        benchmarkFile(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        auto json = envelope::open(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpenEnvelopeOnly)
    ->Arg(kOneMegabyte)
    ->Arg(kSettingsFileSize)
    ->Unit(benchmark::kMillisecond);

// What `openssl enc -d -a -aes-128-cbc -nopad` does, in this process: a Base64 BIO under a
// cipher BIO over the file text.
void BM_OpensslDecipherOnly(benchmark::State& state) {
    const std::string text = ve::FileUtils::getInstance()->getStringFromFile(
        benchmarkFile(static_cast<size_t>(state.range(0))));
    const EnvelopeKey key = EnvelopeKey::fromBuild();
    // As long as the Base64 text, which is more than the deciphered bytes need, so the read loop
    // cannot run out of room.
    std::string plain(text.size(), '\0');
    for (auto _ : state) {
        // Reads straight from the text without copying it. The chain is built anew in each
        // iteration because one pass drains it.
        BIO* source = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
        BIO* base64 = BIO_new(BIO_f_base64());
        BIO* cipher = BIO_new(BIO_f_cipher());
        BIO_set_cipher(cipher, EVP_aes_128_cbc(), key.key.data(), key.iv.data(), 0);
        EVP_CIPHER_CTX* context = nullptr;
        BIO_get_cipher_ctx(cipher, &context);
        // Without this the cipher BIO would check and strip padding from the last block, which
        // -nopad does not do.
        EVP_CIPHER_CTX_set_padding(context, 0);
        // The inner push returns base64, so the chain runs cipher, base64, source, and a read from
        // the cipher pulls the text through both steps.
        BIO_push(cipher, BIO_push(base64, source));
        size_t total = 0;
        for (int read = 0; (read = BIO_read(cipher, plain.data() + total,
                                            static_cast<int>(plain.size() - total))) > 0;) {
            total += static_cast<size_t>(read);
        }
        benchmark::DoNotOptimize(total);
        // Frees all three BIOs, as they are linked by now.
        BIO_free_all(cipher);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpensslDecipherOnly)
    ->Arg(kOneMegabyte)
    ->Arg(kSettingsFileSize)
    ->Unit(benchmark::kMillisecond);

// The whole processes side by side on the 2.4 MB file: `velmora-data decode` (start, decipher,
// parse, print) and the openssl command line (start, decipher).
void BM_WholeVelmoraDataDecode(benchmark::State& state) {
    const std::string tool = (std::filesystem::path(VELMORA_BIN_DIR) / "velmora-data").string();
    const std::string& path = benchmarkFile(kSettingsFileSize);
    for (auto _ : state) {
        runToEnd({tool, "decode", path});
    }
}
// The work happens in a child process, so the CPU time of this one would show almost nothing. Wall
// time is measured instead.
BENCHMARK(BM_WholeVelmoraDataDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeOpensslDecipher(benchmark::State& state) {
    const EnvelopeKey key = EnvelopeKey::fromBuild();
    const std::string& path = benchmarkFile(kSettingsFileSize);
    for (auto _ : state) {
        runToEnd({"openssl", "enc", "-d", "-a", "-aes-128-cbc", "-K", hex(key.key), "-iv",
                  hex(key.iv), "-nopad", "-in", path});
    }
}
BENCHMARK(BM_WholeOpensslDecipher)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
