/*
 * Carries a run from its folders to its exit code. After the folders are ready, the headless and
 * the window path each seed the random numbers, build a GameDriver, boot it to the root scene and
 * hand it to playScript, and finish then reports the result. The window path adds real frame times
 * and screenshots. The indices of the next tap and the next screenshot are members, because a
 * restart asked for in the middle of the script reads them to build the command line of the
 * relaunched program.
 */
#include "game/app/GameProgram.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/platform/desktop/SDLWindow.h"
#include "engine/scene/Director.h"
#include "engine/textures/Image.h"
#include "game/app/FolderLock.h"
#include "game/app/GameDriver.h"
#include "game/app/RestartCommandLine.h"

namespace {

// Without --seed, headless runs repeat the same random sequence; the window takes its seed from
// the clock instead.
constexpr unsigned kHeadlessSeed = 1;
// A time within half a tick of the game clock is due.
constexpr double kHalfTick = GameDriver::kFrameTime * 0.5;

}  // namespace

GameProgram::GameProgram(LaunchOptions options, std::vector<std::string> commandLine,
                         std::string executableFolder)
    : options_(std::move(options)),
      commandLine_(std::move(commandLine)),
      executableFolder_(std::move(executableFolder)) {}

std::string GameProgram::defaultWritableFolder() {
    // An empty variable counts as unset. Otherwise the result would be the relative path
    // "velmora", which depends on the current directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return (std::filesystem::path(data) / "velmora").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "velmora").string();
    }
    return "";
}

bool GameProgram::prepareFolders() const {
    const std::string writable =
        options_.writableFolder.empty() ? defaultWritableFolder() : options_.writableFolder;
    if (writable.empty()) {
        std::fprintf(stderr, "velmora: no writable folder: give --writable DIR\n");
        return false;
    }
    std::error_code error;
    // The returned bool is false for a folder that already exists, so failure is read from the
    // error code.
    std::filesystem::create_directories(writable, error);
    if (error || !std::filesystem::is_directory(writable)) {
        std::fprintf(stderr, "velmora: cannot create the writable folder %s: %s\n",
                     writable.c_str(), error ? error.message().c_str() : "not a folder");
        return false;
    }
    // The folder must exist before it can be locked, and must be locked before the stale files are
    // removed below: they could otherwise be the temporary files of a copy that is still saving.
    if (std::string problem; !FolderLock::take(writable, problem)) {
        refuseFolder("velmora: the writable folder " + writable + " is not free: " + problem);
        return false;
    }
    const std::filesystem::path content = std::filesystem::path(executableFolder_) / "content";
    if (!std::filesystem::is_directory(content / "Settings")) {
        std::fprintf(stderr, "velmora: no content folder beside the program (looked for %s)\n",
                     content.string().c_str());
        return false;
    }
    ve::FileUtils* files = ve::FileUtils::getInstance();
    files->setWritablePath(writable);
    files->setSearchPaths({content.string()});
    // Before anything writes: what a killed save left behind.
    files->removeStaleTemporaryFiles(files->getWritablePath());
    // The subfolder name is appended without a separator, so this relies on getWritablePath ending
    // in a slash.
    files->removeStaleTemporaryFiles(files->getWritablePath() + "backend/");
    return true;
}

// One line, and in the window a message box too: the player may have started the game from a menu.
void GameProgram::refuseFolder(const std::string& line) const {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (!options_.headless) {
        ve::SDLWindow::showMessage("Game", line);
    }
}

AppDelegate::Options GameProgram::delegateOptions() {
    AppDelegate::Options options;
    // The lambda holds this program by raw pointer, so the program must outlive the delegate. It
    // runs when the restart comes and so sees the script's progress at that moment.
    options.restartCommandLine = [this] { return restartCommandLine(); };
    options.scriptedRun = options_.scripted();
    return options;
}

std::vector<std::string> GameProgram::restartCommandLine() const {
    // Before a driver exists no game time has passed, so the progress starts at 0 s.
    const RunProgress progress{driver_ != nullptr ? driver_->gameSeconds() : 0.0, nextTap_,
                               nextShot_};
    const std::string program = commandLine_.empty() ? "velmora" : commandLine_.front();
    // The leading :: picks the free function; the bare name would mean this member.
    if (auto line = ::restartCommandLine(program, options_, progress)) {
        return std::move(*line);
    }
    std::fprintf(stderr,
                 "velmora: restart refused: this scripted run has restarted %u times, the most "
                 "it may; the run goes on\n",
                 options_.restarts);
    return {};
}

int GameProgram::run() {
    if (!prepareFolders()) {
        return 1;
    }
    return options_.headless ? runHeadless() : runWindow();
}

int GameProgram::runHeadless() {
    ve::AudioEngine::init(ve::AudioBackendType::Null);
    // Seeded before the driver exists, so that random draws made while loading follow the seed
    // too.
    ve::Random::seed(options_.seed.value_or(kHeadlessSeed));
    GameDriver driver(delegateOptions());
    driver_ = &driver;
    if (!driver.launch() || !driver.runToRootScene()) {
        std::fprintf(stderr, "velmora: the game did not reach its root scene\n");
        return 1;
    }
    // Nothing to prepare before a frame: the option parser refuses screenshots together with
    // --headless.
    playScript(driver, [] {});
    return finish(driver);
}

int GameProgram::runWindow() {
    if (const std::string problem = ve::SDLWindow::displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "velmora: no display for the window (%s): run it with --headless\n",
                     problem.c_str());
        return 1;
    }
    warnOfLateScreenshots();
    ve::AudioEngine::init(ve::AudioBackendType::Sdl);
    if (options_.seed) {
        ve::Random::seed(*options_.seed);
    } else {
        ve::Random::seedFromClock();
    }
    // Must come before launch, where the delegate creates the view.
    ve::DesktopGLView::install();
    GameDriver driver(delegateOptions());
    driver_ = &driver;
    ve::DesktopRunner window(driver.delegate());
    auto last = std::chrono::steady_clock::now();
    // The function keeps references to window and last, so both must live as long as frames run.
    // The elapsed time goes from the start of one frame to the start of the next and so includes
    // the wait in pace.
    driver.setFrameFunction([&window, &last] {
        const auto now = std::chrono::steady_clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        const bool running = window.runFrame(elapsed);
        // The loading frames run back to back; the root scene's are paced.
        window.pace(GameDriver::rootScene() != nullptr);
        return running;
    });

    // Raised by playScript's callback before a frame and lowered by the swap hook within it. It
    // stays false while loading, so no picture is taken then.
    bool captureThisFrame = false;
    window.setBeforeSwap([this, &captureThisFrame] {
        if (!captureThisFrame) {
            return;
        }
        captureThisFrame = false;
        // Counted before the capture, so a picture that fails is not tried again on each later
        // frame. One frame takes one picture: of two due at the same second, the second is taken a
        // frame later.
        const LaunchOptions::Screenshot& shot = options_.screenshots[nextShot_++];
        auto* view = dynamic_cast<ve::DesktopGLView*>(ve::Director::getInstance()->getOpenGLView());
        ve::Image* frame = view != nullptr ? view->captureFrame() : nullptr;
        if (frame == nullptr) {
            std::fprintf(stderr, "velmora: the screenshot %s could not be read from the window\n",
                         shot.file.c_str());
            screenshotFailed_ = true;
        } else if (!frame->saveToFile(shot.file)) {
            screenshotFailed_ = true;  // the picture's error line says why
        }
    });
    if (!driver.launch() || !driver.runToRootScene()) {
        std::fprintf(stderr, "velmora: the game did not reach its root scene\n");
        return 1;
    }
    playScript(driver, [this, &driver, &captureThisFrame] {
        // The small tolerance absorbs rounding in the summed game time. Entries are taken in list
        // order, so one with an early time still waits for those before it.
        captureThisFrame = nextShot_ < options_.screenshots.size() &&
                           options_.screenshots[nextShot_].second <= driver.gameSeconds() + 1e-6;
    });
    return finish(driver);
}

void GameProgram::warnOfLateScreenshots() const {
    if (!options_.seconds) {
        return;
    }
    for (const LaunchOptions::Screenshot& shot : options_.screenshots) {
        // The same test as the one that ends playScript. With --seconds 2 a picture at 2 s gives 2
        // + 0.0083 >= 2 and is reported.
        if (shot.second + kHalfTick >= *options_.seconds) {
            ve::Log::warning("velmora",
                             "the screenshot %s at %g s comes after the run's end at %g s: it is "
                             "not taken",
                             shot.file.c_str(), shot.second, *options_.seconds);
        }
    }
}

void GameProgram::playScript(GameDriver& driver, const std::function<void()>& beforeFrame) {
    // Without --seconds a headless run ends as soon as the taps due at its start are sent, while a
    // window runs until it is closed, since no time reaches infinity.
    const double seconds = options_.seconds.value_or(
        options_.headless ? 0.0 : std::numeric_limits<double>::infinity());
    while (true) {
        // Half a tick rounds a tap to the nearest tick. A tap at 0.09 s goes out after 5 ticks, as
        // 0.0833 + 0.0083 >= 0.09. Taps are sent before the end is tested, so one due at the very
        // end still counts.
        while (nextTap_ < options_.taps.size() &&
               options_.taps[nextTap_].second <= driver.gameSeconds() + kHalfTick) {
            // Counted first: the tap may restart the program.
            const LaunchOptions::Tap& tap = options_.taps[nextTap_++];
            GameDriver::tap(tap.x, tap.y);
        }
        if (driver.gameSeconds() + kHalfTick >= seconds) {
            return;
        }
        beforeFrame();
        if (!driver.runFrame()) {
            return;
        }
    }
}

int GameProgram::finish(GameDriver& driver) const {
    std::printf("loading: %.0f ms\n", driver.loadingMilliseconds());
    std::printf("screen: %s\n", GameDriver::screenName());
    std::fflush(stdout);
    return screenshotFailed_ ? 1 : 0;
}
