#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora_test {

// A fresh folder of assets for one test, on the search paths while it lives.
class TestAssetFolder {
public:
    TestAssetFolder();
    ~TestAssetFolder();

    const std::filesystem::path& path() const { return path_; }
    void writeText(const std::string& name, const std::string& text) const;
    // A PNG of one colour (RGBA, not premultiplied).
    void writePng(const std::string& name, int width, int height,
                  std::vector<uint8_t> rgba = {255, 255, 255, 255}) const;

private:
    std::filesystem::path path_;
};

// A texture-packer sheet: `frames` is the inner text of the "frames" dictionary.
std::string sheetText(int format, const std::string& textureName, const std::string& frames);
// One frame of a format 2 sheet.
std::string format2Frame(const std::string& name, const std::string& frame,
                         const std::string& offset, bool rotated,
                         const std::string& sourceColorRect, const std::string& sourceSize);

}  // namespace velmora_test
