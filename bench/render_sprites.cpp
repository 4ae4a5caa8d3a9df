// Drawing 2,000 sprites from two sheets: the frame time and the draw calls per frame, on the
// OpenGL back end in a window (run under xvfb-run for Mesa's software renderer) and on the
// headless back end. The sprites come in runs from one sheet; each run starts a new texture, so
// batching should bring the draw calls down to the number of runs.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bin/bench_render_sprites
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kFramesPerSheet = 16;  // 4 x 4 frames of 32 x 32 pixels

// Two 128 x 128 sheets with their .plist files in a temporary folder on the search paths.
std::filesystem::path writeSheets() {
    // The process id in the name keeps two programs running at the same time from overwriting or
    // deleting each other's sheets.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("velmora-bench-sheets-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (int sheet = 0; sheet < 2; ++sheet) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 128 * 128; ++i) {
            // i % 128 is the pixel's column, so the red channel climbs from 0 to 254 across the
            // sheet and still fits in a byte. Green is 0 on the first sheet and 200 on the second,
            // which tells them apart.
            const auto shade = static_cast<uint8_t>(i % 128 * 2);
            pixels.insert(pixels.end(), {shade, static_cast<uint8_t>(sheet * 200), 80, 255});
        }
        const std::string name = "sheet" + std::to_string(sheet);
        // The surface borrows the vector's memory instead of copying it, so `pixels` must stay
        // alive and unresized until the surface is freed. The pitch is 128 pixels of 4 bytes, 512
        // bytes a row.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 128, 128, 32,
                                                                  128 * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(surface, (folder / (name + ".png")).c_str());
        SDL_FreeSurface(surface);
        std::string frames;
        for (int frame = 0; frame < kFramesPerSheet; ++frame) {
            // Frames are numbered row by row: frame 6 has x = 6 % 4 * 32 = 64 and y = 6 / 4 * 32 =
            // 32, giving the rectangle {{64,32},{32,32}}.
            const int x = frame % 4 * 32;
            const int y = frame / 4 * 32;
            const std::string rect =
                "{{" + std::to_string(x) + "," + std::to_string(y) + "},{32,32}}";
            // The key, such as sheet0_6.png, is the name buildScene asks for, so both places must
            // build it the same way.
            frames += "<key>" + name + "_" + std::to_string(frame) + ".png</key><dict>" +
                      "<key>frame</key><string>" + rect + "</string>" +
                      "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>" +
                      "<key>sourceColorRect</key><string>{{0,0},{32,32}}</string>" +
                      "<key>sourceSize</key><string>{32,32}</string></dict>";
        }
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before buildScene loads it.
        std::ofstream(folder / (name + ".plist"))
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
            << frames << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            << "<key>textureFileName</key><string>" << name
            << ".png</string></dict></dict></plist>";
    }
    // Lets buildScene name the .plist files without a folder.
    ve::FileUtils::getInstance()->addSearchPath(folder.string() + "/", true);
    return folder;
}

// 2,000 sprites in runs of `runLength` from alternating sheets, moving a little every frame.
ve::Scene* buildScene(int runLength) {
    ve::Scene* scene = ve::Scene::create();
    for (int sheet = 0; sheet < 2; ++sheet) {
        ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "sheet" + std::to_string(sheet) + ".plist");
    }
    for (int index = 0; index < kSprites; ++index) {
        // With a run length of 100, sprites 0 to 99 use sheet 0, 100 to 199 sheet 1, and 200 to
        // 299 sheet 0 again. Children are added in index order, which is what forms the runs.
        const int sheet = index / runLength % 2;
        ve::Sprite* sprite =
            ve::Sprite::createWithSpriteFrameName("sheet" + std::to_string(sheet) + "_" +
                                                  std::to_string(index % kFramesPerSheet) + ".png");
        // The multipliers scatter neighbouring sprites while the remainders keep their starting
        // points within 400 x 640: sprite 11 lands at x = 407 % 400 = 7 and y = 583.
        sprite->setPosition(static_cast<float>(index * 37 % 400),
                            static_cast<float>(index * 53 % 640));
        sprite->setRotation(static_cast<float>(index % 360));
        scene->addChild(sprite);
    }
    return scene;
}

// Shared body of both benchmarks. The caller has already prepared the director; a null window
// means there is no viewport to update and no buffer to swap.
void runFrames(benchmark::State& state, ve::DesktopGLView* window) {
    const int runLength = static_cast<int>(state.range(0));
    const std::filesystem::path folder = writeSheets();
    ve::Director* director = ve::Director::getInstance();
    ve::Scene* scene = buildScene(runLength);
    director->runWithScene(scene);
    // Runs the first frame untimed, so that entering the scene does not count towards the frame
    // times.
    director->mainLoop(0);
    size_t drawCalls = 0;
    for (auto _ : state) {
        for (ve::Node* child : scene->getChildren()) {
            // Changes every sprite's position, so that no frame repeats the one before it. This
            // loop is part of the measured time.
            child->setPositionX(child->getPositionX() + 0.5f);
        }
        if (window != nullptr) {
            window->updateViewport();
        }
        director->mainLoop(1.0f / 60);
        if (window != nullptr) {
            window->swapBuffers();
        }
        // Overwritten on each pass, so the counter reports the last frame and not a sum.
        drawCalls = director->getRenderer()->getDrawCallCount();
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    // Rounds up so that a shorter last run counts: 2,000 sprites in runs of 300 give 2299 / 300 =
    // 7. It is the figure to compare draw_calls with.
    state.counters["texture_runs"] = static_cast<double>((kSprites + runLength - 1) / runLength);
    state.counters["sprites"] = kSprites;
    // Every call writes its own sheets under the same names, so cached frames and textures must
    // not survive into the next one. They are dropped while the renderer is still set, then the
    // renderer goes, then the director. FileUtils is reset before the folder on its search path is
    // deleted.
    ve::SpriteFrameCache::resetInstance();
    ve::TextureCache::resetInstance();
    director->setRenderer(nullptr);
    ve::Director::resetInstance();
    ve::AutoreleasePool::getInstance()->clear();
    ve::FileUtils::resetInstance();
    std::filesystem::remove_all(folder);
}

void BM_RenderSpritesOpenGL(benchmark::State& state) {
    ve::Director::resetInstance();
    ve::DesktopGLView* window = ve::DesktopGLView::create("Game", {400, 640});
    // Without a window the benchmark is reported as skipped, and the return keeps runFrames from
    // being entered with nothing to draw to.
    if (window == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    ve::Director* director = ve::Director::getInstance();
    director->setOpenGLView(window);
    // Equal to the window size, so one design unit corresponds to one window unit.
    director->setDesignResolutionSize(400, 640);
    runFrames(state, window);
}

void BM_RenderSpritesHeadless(benchmark::State& state) {
    ve::Director::resetInstance();
    // Supplies the renderer directly, as there is no view here to go with it.
    ve::Director::getInstance()->setRenderer(std::make_unique<ve::Renderer>());
    runFrames(state, nullptr);
}

// The argument is the run length: 1,000 gives 2 runs, 100 gives 20, 10 gives 200.
BENCHMARK(BM_RenderSpritesOpenGL)->Arg(1000)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSpritesHeadless)->Arg(1000)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
