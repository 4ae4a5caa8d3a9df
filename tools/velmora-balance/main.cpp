// velmora-balance: plays every level of the content pack headless with the scripted player, as a
// new player and with the usual insects at the recommended grade, and optionally follows players
// through the whole pack's economy. Prints the tables and writes curve.csv, sessions.csv,
// curve.svg (and economy.csv) into the output folder.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/velmora-balance/BalanceGame.h"
#include "tools/velmora-balance/Curve.h"
#include "tools/velmora-balance/Options.h"
#include "tools/velmora-balance/Workers.h"

namespace {

using namespace balance;

// Exit code for bad options and for an unusable pack or output folder; 1 stands for failed
// workers, session problems and missed targets.
constexpr int kBadInput = 2;

int badInput(const std::string& message) {
    std::fprintf(stderr, "velmora-balance: %s\n", message.c_str());
    return kBadInput;
}

// Prefers the program's real location, so a start through PATH or a link works; argv0, taken
// against the current folder, serves only when the link cannot be read.
std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
}

// Runs in worker processes only, so the _Exit ends just that worker and runInWorkers reports it.
// mkdtemp writes the unique name into pattern itself, which is then the path returned.
std::filesystem::path workerFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-balance-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "velmora-balance: cannot create a temporary folder\n");
        std::_Exit(kBadInput);
    }
    return pattern;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The price comes first, then a line for each level, in the order factsFrom reads them; the
// default precision keeps six significant digits.
std::string factsText(const std::vector<LevelFacts>& facts, double gradeUpPrice) {
    std::ostringstream text;
    text << gradeUpPrice << '\n';
    for (const LevelFacts& fact : facts) {
        text << fact.level << ' ' << fact.wasps << ' ' << fact.recommendedGrade << ' '
             << fact.star1Time << ' ' << fact.block << '\n';
    }
    return text.str();
}

// An empty text gives no facts, which main takes as a failed boot.
std::vector<LevelFacts> factsFrom(const std::string& text, double& gradeUpPrice) {
    std::vector<LevelFacts> facts;
    std::istringstream stream(text);
    stream >> gradeUpPrice;
    LevelFacts fact;
    while (stream >> fact.level >> fact.wasps >> fact.recommendedGrade >> fact.star1Time >>
           fact.block) {
        facts.push_back(fact);
    }
    return facts;
}

struct Task {
    Grades grades;
    unsigned level;
    unsigned seed;
};

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

// Runs in stages, each needing the one before: one worker reads the level facts, which settle the
// last level; workers play the sessions and, if asked, the economy players; the parent then makes
// tables and files from the parsed answers. The game is created only in workers, so the parent
// holds none when it forks. Files are written before problems and targets are judged, so a run
// that fails on those still leaves its files.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> parsed =
        parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "velmora-balance: %s\n%s", error.c_str(), usage());
        return kBadInput;
    }
    Options options = *parsed;
    const std::string content =
        options.content.empty() ? (programFolder(argv[0]) / "content").string() : options.content;
    if (!std::filesystem::is_directory(std::filesystem::path(content) / "Settings")) {
        return badInput("no content pack at " + content + " (no Settings folder)");
    }

    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> answers;
    const bool booted = runInWorkers(
        1, 1,
        [&] {
            return [&](size_t) {
                BalanceGame game(content, workerFolder());
                std::vector<LevelFacts> facts;
                double price = 0;
                // A failure travels as an empty text, as a task can return only text.
                return game.packFacts(facts, price) ? factsText(facts, price) : std::string();
            };
        },
        answers);
    double gradeUpPrice = 0;
    const std::vector<LevelFacts> facts =
        booted ? factsFrom(answers[0], gradeUpPrice) : std::vector<LevelFacts>{};
    if (facts.empty()) {
        return badInput("the game does not boot on the content pack at " + content);
    }
    if (options.lastLevel == 0) {
        // Levels count from 1 here, so a pack of 40 facts ends at level 40.
        options.lastLevel = static_cast<unsigned>(facts.size());
    }
    // Checking the last level covers the first: levelRange lets through only first <= last, and
    // the default first is 1.
    if (options.lastLevel > facts.size()) {
        return badInput("unknown level " + std::to_string(options.lastLevel) + ": the pack has " +
                        std::to_string(facts.size()));
    }

    // The order is grades, level, seed, and the position is the task number. With both passes,
    // levels 1 to 2 and 3 seeds there are 12 tasks, and index 7 is Recommended, level 1, seed 2.
    std::vector<Task> tasks;
    for (const Grades grades : {Grades::New, Grades::Recommended}) {
        if ((grades == Grades::New && !options.newPass) ||
            (grades == Grades::Recommended && !options.recommendedPass)) {
            continue;
        }
        for (unsigned level = options.firstLevel; level <= options.lastLevel; ++level) {
            for (unsigned seed = 1; seed <= options.seeds; ++seed) {
                tasks.push_back({grades, level, seed});
            }
        }
    }
    const auto startWorker = [&] {
        // Made in the worker after the fork and shared by all its sessions. std::function needs a
        // copyable callable, hence the shared_ptr, which keeps the game alive as long as the task
        // function.
        auto game = std::make_shared<BalanceGame>(content, workerFolder());
        // tasks is captured by reference and read from the worker's copy of this memory, so it
        // must be complete before runInWorkers forks.
        return TaskFunction([game, &tasks](size_t index) {
            const Task& task = tasks[index];
            const SessionRecord record = game->playSession(task.grades, task.level, task.seed);
            char cost[64];
            // The two timings go on a line of their own after the row. toCsv leaves no line break
            // in the row, so the last one in the answer is the split.
            std::snprintf(cost, sizeof cost, "\n%.3f %.3f", game->lastBootMilliseconds(),
                          game->lastPlayMilliseconds());
            return record.toCsv() + cost;
        });
    };
    if (!runInWorkers(tasks.size(), options.jobs, startWorker, answers)) {
        return 1;
    }
    std::vector<SessionRecord> sessions;
    double bootMilliseconds = 0;
    double playMilliseconds = 0;
    for (const std::string& answer : answers) {
        const size_t split = answer.rfind('\n');
        SessionRecord record;
        if (split == std::string::npos ||
            !SessionRecord::fromCsv(answer.substr(0, split), record)) {
            std::fprintf(stderr, "velmora-balance: a worker sent a garbled session\n");
            return 1;
        }
        double boot = 0;
        double play = 0;
        // Timings that cannot be read stay 0, which touches only the averages printed below.
        std::sscanf(answer.c_str() + split + 1, "%lf %lf", &boot, &play);
        bootMilliseconds += boot;
        playMilliseconds += play;
        sessions.push_back(record);
    }
    const double passesMilliseconds = millisecondsSince(started);

    std::vector<EconomyPlayer> players;
    if (options.economy) {
        const auto startPlayer = [&] {
            auto game = std::make_shared<BalanceGame>(content, workerFolder());
            return TaskFunction([game, &options](size_t index) {
                // Index 0 is player 1. Only the last level is passed, so firstLevel does not
                // narrow the economy.
                return game->playEconomy(static_cast<unsigned>(index + 1), options.lastLevel)
                    .toText();
            });
        };
        // answers is used again: runInWorkers clears it first, and the sessions were already
        // parsed out of it.
        if (!runInWorkers(options.players, options.jobs, startPlayer, answers)) {
            return 1;
        }
        for (const std::string& answer : answers) {
            EconomyPlayer player;
            if (!EconomyPlayer::fromText(answer, player)) {
                std::fprintf(stderr, "velmora-balance: a worker sent a garbled economy player\n");
                return 1;
            }
            players.push_back(player);
        }
    }
    const double allMilliseconds = millisecondsSince(started);

    const std::vector<CurvePoint> curve = curveOf(sessions, facts);
    const std::vector<EconomyPoint> economy = economyOf(players, facts, gradeUpPrice);
    for (const Grades grades : {Grades::New, Grades::Recommended}) {
        if ((grades == Grades::New ? options.newPass : options.recommendedPass)) {
            std::printf("%s\n", curveTable(curve, grades).c_str());
        }
    }
    if (options.economy) {
        std::printf("%s\n", economyTable(economy, static_cast<int>(options.players)).c_str());
    }
    // The sums add up time from parallel workers: 120 sessions of 600 ms are 72 s of work but take
    // about 12 s on 6 workers. The floor of 1 rules out a division by zero.
    const double count = std::max<double>(1, static_cast<double>(sessions.size()));
    // Goes to standard error, so standard output holds just the tables, problems and checks.
    std::fprintf(stderr,
                 "velmora-balance: %zu sessions in %.1f s (each %.1f ms to boot, %.1f ms to play), "
                 "%zu economy players, %.1f s in all, %u workers\n",
                 sessions.size(), passesMilliseconds / 1000, bootMilliseconds / count,
                 playMilliseconds / count, players.size(), allMilliseconds / 1000, options.jobs);

    const std::filesystem::path out(options.out);
    std::error_code created;
    // The error is not read here: if the folder could not be made, opening the first file in it
    // fails and is reported below.
    std::filesystem::create_directories(out, created);
    std::string sessionsCsv = std::string(SessionRecord::csvHeader()) + "\n";
    for (const SessionRecord& session : sessions) {
        sessionsCsv += session.toCsv() + "\n";
    }
    bool written = writeFile(out / "curve.csv", curveCsv(curve)) &&
                   writeFile(out / "sessions.csv", sessionsCsv) &&
                   writeFile(out / "curve.svg", curveSvg(curve, economy, facts));
    if (options.economy) {
        written = written && writeFile(out / "economy.csv", economyCsv(economy));
    }
    if (!written) {
        return badInput("cannot write into " + out.string());
    }

    int status = 0;
    for (const SessionRecord& session : sessions) {
        // Losing or leaving at the offer is a normal end; a problem text, error lines or Stuck
        // make the run return 1.
        if (!session.problem.empty() || session.errorLines > 0 ||
            session.outcome == Outcome::Stuck) {
            std::printf("problem: level %u seed %u (%s): %s\n", session.level, session.seed,
                        gradesName(session.grades),
                        session.problem.empty() ? "stuck" : session.problem.c_str());
            status = 1;
        }
    }
    for (const EconomyPlayer& player : players) {
        if (!player.problem.empty()) {
            std::printf("problem: economy player %u: %s\n", player.player, player.problem.c_str());
            status = 1;
        }
    }
    if (options.check) {
        std::vector<std::string> misses = curveMisses(curve);
        if (options.economy) {
            const std::vector<std::string> more = economyMisses(economy, players);
            misses.insert(misses.end(), more.begin(), more.end());
        }
        for (const std::string& miss : misses) {
            std::printf("check: %s\n", miss.c_str());
        }
        if (misses.empty()) {
            std::printf("check: every target met\n");
        }
        // Met targets do not clear a status of 1 set by a problem above.
        status = misses.empty() ? status : 1;
    }
    return status;
}
