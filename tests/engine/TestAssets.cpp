/*
 * Makes the asset files that engine tests load: a temporary folder that is on the file search path
 * while its object lives, PNG images of one colour, and texture-packer plists built as text.
 * Results of format2Frame can be joined with + and handed to sheetText as its frames, and
 * writeText then puts the sheet into the folder.
 */
#include "TestAssets.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "engine/platform/FileUtils.h"

namespace velmora_test {

namespace {
// Together with the process id this keeps folders apart, both within one run and between test
// processes running side by side.
std::atomic<int> folderCount{0};
}

TestAssetFolder::TestAssetFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("velmora-assets-" + std::to_string(getpid()) + "-" + std::to_string(++folderCount));
    std::filesystem::create_directories(path_);
    ve::FileUtils::getInstance()->addSearchPath(path_.string() + "/", true);
}

TestAssetFolder::~TestAssetFolder() {
    // Resets the whole singleton, not just this folder's search path, so code after this point
    // starts with a new instance.
    ve::FileUtils::resetInstance();
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing, as an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

void TestAssetFolder::writeText(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    // Binary mode writes the bytes unchanged. The stream is a temporary that closes at the end of
    // the statement, so the file is complete on return.
    std::ofstream(path_ / name, std::ios::binary) << text;
}

void TestAssetFolder::writePng(const std::string& name, int width, int height,
                               std::vector<uint8_t> rgba) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::vector<uint8_t> pixels;
    // rgba must hold exactly four bytes, because the surface below takes each row to be width * 4
    // bytes long.
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    }
    // The surface only borrows the pixel memory, so the vector has to live until the surface is
    // freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr || IMG_SavePNG(surface, (path_ / name).c_str()) != 0) {
        throw std::runtime_error("cannot write test image " + name);
    }
    SDL_FreeSurface(surface);
}

// The arguments go into the XML unescaped, so frames must already be a run of key and value
// elements.
std::string sheetText(int format, const std::string& textureName, const std::string& frames) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>)" +
           frames +
           R"(</dict>
    <key>metadata</key>
    <dict>
        <key>format</key>
        <integer>)" +
           std::to_string(format) + R"(</integer>
        <key>textureFileName</key>
        <string>)" +
           textureName + R"(</string>
    </dict>
</dict>
</plist>
)";
}

// Rectangles, points and sizes are passed as text such as "{{30,0},{8,16}}". A rotated frame still
// gives its upright width and height.
std::string format2Frame(const std::string& name, const std::string& frame,
                         const std::string& offset, bool rotated,
                         const std::string& sourceColorRect, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceColorRect</key><string>" +
           sourceColorRect + "</string><key>sourceSize</key><string>" + sourceSize +
           "</string></dict>";
}

}  // namespace velmora_test
