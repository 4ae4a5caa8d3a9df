// The built content folder: every file the game loads is there, the sheets are consistent across
// the resolution classes, every frame the screens and animations name exists, and the content
// tools accept the folder.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/gaf/GafAsset.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// The tests read the pack as it lies in the build's output folder, not the sources it is made
// from, so the pack has to be built before they run.
const fs::path kContent = fs::path(VELMORA_BIN_DIR) / "content";

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// What readSheet takes from one sheet. A sheet that could not be read stays at 0 by 0 with no
// texture and no frames, which the tests on sheets then report.
struct Sheet {
    int width = 0, height = 0;
    std::string texture;
    std::map<std::string, Rect> frames;
};

// Collects each run of digits and minus signs and treats everything else as a separator, so
// "{{2,3},{40,50}}" gives 2, 3, 40, 50. The braces carry no meaning here; callers check how many
// numbers came back. A decimal point separates too, so the text must hold whole numbers.
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> numbers;
    std::string digits;
    // A number is stored only when a separator follows it. The added comma is that separator for
    // text that ends in a digit: without it "640" would give nothing.
    for (char c : text + ",") {
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            numbers.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return numbers;
}

// A property-list sheet: frames with their rectangles, the texture's name and size.
Sheet readSheet(const fs::path& path) {
    Sheet sheet;
    pugi::xml_document xml;
    if (!xml.load_file(path.c_str())) {
        // The function returns a value, so a fatal ASSERT cannot be used here. The failure is
        // recorded and the caller goes on with an empty sheet.
        ADD_FAILURE() << "not a property list: " << path;
        return sheet;
    }
    // A property-list dictionary is a flat row of siblings, key, value, key, value. The value of a
    // key is therefore the node right after it, and stepping with next_sibling("key") jumps over
    // the values.
    const pugi::xml_node root = xml.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (std::string(key.text().get()) == "frames") {
            // Inside "frames" the same layout repeats twice: each key is a frame name, and the
            // dictionary after it holds that frame's own fields.
            for (pugi::xml_node name = value.child("key"); name; name = name.next_sibling("key")) {
                const pugi::xml_node entry = name.next_sibling("dict");
                for (pugi::xml_node field = entry.child("key"); field;
                     field = field.next_sibling("key")) {
                    // Only the "frame" field is used; the other fields of an entry are passed
                    // over.
                    if (std::string(field.text().get()) == "frame") {
                        const auto n = numbersIn(field.next_sibling().text().get());
                        // The order is x, y, width, height. An entry with any other count of
                        // numbers is left out of the map, so it shows up later as a missing frame
                        // and not as a wrong rectangle.
                        if (n.size() == 4) {
                            sheet.frames[name.text().get()] = {n[0], n[1], n[2], n[3]};
                        }
                    }
                }
            }
        } else if (std::string(key.text().get()) == "metadata") {
            for (pugi::xml_node field = value.child("key"); field;
                 field = field.next_sibling("key")) {
                const std::string member = field.text().get();
                if (member == "size") {
                    // The text "{2048,1024}" gives 2048 and 1024. With fewer than two numbers at()
                    // throws, which ends the running test as a failure.
                    const auto n = numbersIn(field.next_sibling().text().get());
                    sheet.width = n.at(0);
                    sheet.height = n.at(1);
                } else if (member == "textureFileName") {
                    // This is a bare file name, which callers resolve against the folder of the
                    // sheet itself.
                    sheet.texture = field.next_sibling().text().get();
                }
            }
        }
    }
    return sheet;
}

// Takes the size from the start of the file without decoding the picture. A PNG opens with an
// 8-byte signature, then the 4-byte length and 4-byte type of its header chunk, so the width
// starts at byte 16 and the height at byte 20.
std::array<int, 2> pngSize(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Zeroed first, so a file that cannot be opened gives 0 by 0 and not leftover memory. The
    // bytes are unsigned because a signed byte above 127 would turn negative and spoil the sum.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 8, 0 make 8 * 256 =
    // 2048.
    auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}

// The sheets by file name without the extension. Nearly every test here walks this list, so a
// sheet that is not in it is neither checked itself nor counted as a source of frames.
const std::vector<std::string> kSheets = {
    "ui_new-0",      "ui_new-1", "ui_new-2",     "pure_effect",   "buffs",   "cloud",
    "white_insects", "lampMask", "blackout_new", "jungle_fiveth", "map",     "map-0",
    "map-1",         "map-2",    "comix",        "backgrounds-0", "icons-0", "icons-1"};

// A shared sheet has one copy for all resolution classes. The test is on part of the name, so
// "icons-0" and "icons-1" both match, and so would any new sheet with "icons" or "lampMask"
// anywhere in its name.
bool isShared(const std::string& sheet) {
    return sheet.find("icons") != std::string::npos || sheet.find("lampMask") != std::string::npos;
}

fs::path sheetPath(const std::string& sheet, const std::string& resolution) {
    return isShared(sheet) ? kContent / "Textures" / (sheet + ".plist")
                           : kContent / "Textures" / resolution / (sheet + ".plist");
}

// Every frame of the sheets the game loads for a resolution class, by name.
std::map<std::string, Rect> framesOf(const std::string& resolution) {
    std::map<std::string, Rect> frames;
    for (const auto& sheet : kSheets) {
        // The loop refers to a member of the temporary sheet, which keeps the whole sheet alive
        // until the loop ends. On a repeated name emplace keeps the first rectangle;
        // NoFrameNameIsInTwoSheets is the test that rules such repeats out.
        for (const auto& [name, rect] : readSheet(sheetPath(sheet, resolution)).frames) {
            frames.emplace(name, rect);
        }
    }
    return frames;
}

// A missing file reads as empty text, which is a parse error as well, so both cases are reported
// here with the path. The failure does not stop the test, and the document is returned either way;
// a caller that wants to stop must check it before looking up members.
rapidjson::Document readJson(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    EXPECT_FALSE(document.HasParseError()) << path;
    return document;
}

// Runs the command through the shell and returns its standard output and standard error as one
// text. The status is the raw value from pclose, not the exit code: 0 means a normal exit with
// code 0, and other values should only be compared with 0. It is -1 when the pipe could not be
// opened.
std::string run(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[512];
    // The output is read to its end before the pipe is closed. Closing earlier could break the
    // pipe under a command that is still writing and change its status.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    status = ::pclose(pipe);
    return output;
}

// Checks presence only; the contents are the matter of the later tests. The checks are EXPECT and
// not ASSERT, so one run names every missing file instead of stopping at the first.
TEST(ContentPackFiles, EveryFileTheLoadingStagesReadIsThere) {
    for (const char* name : {"Insects.data", "Plants.data", "Levels.data", "FlyPatterns.data",
                             "BuffsRespawnSettings.data", "InsectsGrades.data",
                             "OtherSettings.data", "SplashScreensEN.data", "SplashScreensRU.data",
                             "StringsEN.data", "StringsRU.data", "Cases.data", "Parallax.data",
                             "Descriptions.data", "Popups.data", "Map.data", "Achievements.data"}) {
        EXPECT_TRUE(fs::is_regular_file(kContent / "Settings" / name)) << name;
    }
    for (const char* name :
         {"fonts/main_font.ttf", "fonts/TIMCYRB.TTF", "Textures/bar.png", "Textures/button.png",
          "Textures/mini-button.png", "Textures/check_box_active.png",
          "Textures/check_box_active_disable.png", "Textures/check_box_normal.png",
          "Textures/check_box_normal_disable.png", "Textures/check_box_normal_press.png"}) {
        EXPECT_TRUE(fs::is_regular_file(kContent / name)) << name;
    }
    // Shared sheets give the same path in all three rounds, so one missing shared file is reported
    // three times, once for each class.
    for (const char* resolution : {"HDR", "HD", "SD"}) {
        for (const auto& sheet : kSheets) {
            EXPECT_TRUE(fs::is_regular_file(sheetPath(sheet, resolution)))
                << resolution << " " << sheet;
        }
        EXPECT_TRUE(fs::is_regular_file(kContent / "Textures" / resolution / "loading.png"))
            << resolution;
    }
}

// Two checks in one pass: each sheet must agree with its own texture, and then the HD and SD
// frames must be exact fractions of the HDR ones. The sheets read in the first half are kept by
// class for the second.
TEST(ContentPackFiles, SheetsMatchTheirTexturesAndScaleExactlyAcrossClasses) {
    for (const auto& sheet : kSheets) {
        std::map<std::string, Sheet> byClass;
        for (const char* resolution : {"HDR", "HD", "SD"}) {
            const fs::path path = sheetPath(sheet, resolution);
            const Sheet read = readSheet(path);
            const fs::path texture = path.parent_path() / read.texture;
            // This must stop the test, as the size of a missing texture would only read as 0 by 0.
            // A sheet that failed to load stops here too: its texture name is empty, so the path
            // is just the folder.
            ASSERT_TRUE(fs::is_regular_file(texture)) << texture;
            const auto size = pngSize(texture);
            EXPECT_EQ(size[0], read.width) << texture;
            EXPECT_EQ(size[1], read.height) << texture;
            EXPECT_FALSE(read.frames.empty()) << path;
            for (const auto& [name, rect] : read.frames) {
                // A frame may touch the right or bottom edge but not cross it: with x 100 and
                // width 28 the sheet must be at least 128 wide. Empty frames are refused as well.
                EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 &&
                            rect.x + rect.w <= read.width && rect.y + rect.h <= read.height)
                    << path << " " << name;
            }
            byClass[resolution] = read;
        }
        // All three classes read the same file for a shared sheet, so its frames have equal sizes
        // and the factors below could not hold.
        if (isShared(sheet)) {
            continue;
        }
        for (const auto& [name, hdr] : byClass["HDR"].frames) {
            // HD frames are half the HDR size and SD frames a quarter. Multiplying up makes the
            // check exact: an HDR width of 101 against an HD width of 50 gives 100 and fails,
            // where 101 / 2 in whole numbers would have passed. So HDR widths and heights must be
            // multiples of 4. Positions are not compared, only sizes.
            for (const auto& [resolution, factor] : {std::pair{"HD", 2}, std::pair{"SD", 4}}) {
                const auto found = byClass[resolution].frames.find(name);
                // The iterator is dereferenced on the next lines, so a missing frame has to end
                // the test here.
                ASSERT_NE(found, byClass[resolution].frames.end()) << resolution << " " << name;
                EXPECT_EQ(found->second.w * factor, hdr.w) << resolution << " " << name;
                EXPECT_EQ(found->second.h * factor, hdr.h) << resolution << " " << name;
            }
        }
    }
}

// The engine's own sheet reader puts every frame where the sheet says, in every class.
TEST(ContentPackFiles, TheSpriteFrameCacheReadsEveryFrameWhereItsSheetPutsIt) {
    // The sheet is read twice, by the engine's cache and by readSheet, and the two results are
    // compared frame by frame.
    for (const auto& sheet : kSheets) {
        for (const char* resolution : {"HDR", "HD", "SD"}) {
            const fs::path path = sheetPath(sheet, resolution);
            // The instance is asked for again in every round, because the round before ended by
            // resetting it.
            ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
            ASSERT_TRUE(cache->addSpriteFramesWithFile(path.string())) << path;
            for (const auto& [name, rect] : readSheet(path).frames) {
                const ve::SpriteFrame* frame = cache->getSpriteFrameByName(name);
                ASSERT_NE(frame, nullptr) << path << " " << name;
                EXPECT_EQ(frame->getRect(), ve::Rect(rect.x, rect.y, rect.w, rect.h))
                    << path << " " << name;
            }
            // The same frame names occur in all three classes. Without the reset, a rectangle left
            // from HDR could be found under the same name while HD is being checked.
            ve::SpriteFrameCache::resetInstance();
            ve::TextureCache::resetInstance();
            // No game loop runs in this test to empty the pool, so it is cleared by hand each
            // round.
            ve::AutoreleasePool::getInstance()->clear();
        }
    }
}

// The sprite-frame cache keys frames by name alone: a name in two sheets would show one of them.
TEST(ContentPackFiles, NoFrameNameIsInTwoSheets) {
    for (const char* resolution : {"HDR", "HD", "SD"}) {
        // A new map for each class, as a name is expected to occur once in every one of them. Only
        // two sheets of the same class can collide.
        std::map<std::string, std::string> owner;
        for (const auto& sheet : kSheets) {
            for (const auto& [name, rect] : readSheet(sheetPath(sheet, resolution)).frames) {
                // When the name is already there, emplace changes nothing and returns the existing
                // entry, so "where" still names the first sheet and the message can show both.
                const auto [where, fresh] = owner.emplace(name, sheet);
                EXPECT_TRUE(fresh) << name << " is in " << where->second << " and " << sheet;
            }
        }
    }
}

// The frames the screens, widgets and game objects name literally.
const std::vector<std::string> kScreenFrames = {"bg_shop.png",
                                                "button_achievements.png",
                                                "button_ads.png",
                                                "button_resume.png",
                                                "button_collection.png",
                                                "button_exit.png",
                                                "button_information.png",
                                                "button_play.png",
                                                "button_play_small.png",
                                                "button_restart.png",
                                                "button_sale.png",
                                                "button_settings.png",
                                                "button_stop.png",
                                                "pause_on.png",
                                                "button_twitter.png",
                                                "button_facebook.png",
                                                "nectar_drop.png",
                                                "large_nectar_drop.png",
                                                "nectar.png",
                                                "health.png",
                                                "button_yes.png",
                                                "bar_back.png",
                                                "bar.png",
                                                "logo.png",
                                                "lvlUP.png",
                                                "dollars.png",
                                                "leafLeft.png",
                                                "leafRight.png",
                                                "first_plan.png",
                                                "second_plan.png",
                                                "third_plan.png",
                                                "fourth_plan.png",
                                                "fiveth_plan.png",
                                                "plant_plan.png",
                                                "cloud.png",
                                                "handful.png",
                                                "jar.png",
                                                "matchbox.png",
                                                "suitcase.png",
                                                "bonus_icon.png",
                                                "bonus_red_icon.png",
                                                "water_drop.png",
                                                "water_drop_up.png",
                                                "water_big_drops.png",
                                                "water_can.png",
                                                "dispatch_satiety.png",
                                                "dispatch_score.png",
                                                "speedup_number_1.png",
                                                "speedup_number_2.png",
                                                "speedup_number_3.png",
                                                "speedup_number_4.png",
                                                "snow_bar.png",
                                                "snow_bar_back.png",
                                                "snow_leaf.png",
                                                "flower_opened.png",
                                                "flower_closed.png",
                                                "flower_1star.png",
                                                "flower_2star.png",
                                                "flower_3star.png",
                                                "achievement_next_level_grey.png",
                                                "achievement_grey.png",
                                                "dispatchBackBlue.png",
                                                "dispatchBackGreen.png",
                                                "dispatchBackPurple.png",
                                                "dispatchBackRed.png",
                                                "dispatchBackWhite.png",
                                                "dispatchBackYellow.png",
                                                "dispatchBlue.png",
                                                "dispatchGreen.png",
                                                "dispatchPurple.png",
                                                "dispatchRed.png",
                                                "dispatchYellow.png",
                                                "achievement.png",
                                                "achievement_popup_white.png",
                                                "achievement_bee.png",
                                                "star_little.png",
                                                "star_off.png",
                                                "star_on.png",
                                                "star_white.png",
                                                "window.png",
                                                "yes.png",
                                                "no.png",
                                                "achievement_nectar.png",
                                                "loading_sprite.png",
                                                "icon_callories.png",
                                                "arrow_down.png",
                                                "arrow_up.png",
                                                "achievement_next_level.png",
                                                "star_blue.png",
                                                "star_grey.png",
                                                "star_green.png",
                                                "star_red.png",
                                                "switcher_on.png",
                                                "switcher_off.png",
                                                "pure.png",
                                                "achiv_off.png",
                                                "achiv_on.png",
                                                "insect_lvl_icon.png",
                                                "bonuses_on.png",
                                                "bonuses_off.png",
                                                "popup_blue.png",
                                                "popup_blue_line.png",
                                                "avator_blue_box.png",
                                                "avator_green_box.png",
                                                "avator_orange_box.png",
                                                "arrow.png",
                                                "avatar_mask.png",
                                                "avator_green_yellow_box.png",
                                                "avator_orange_box_alpha.png",
                                                "back_tree_left.png",
                                                "back_tree_right.png",
                                                "bg_tree_long_left.png",
                                                "bg_tree_long_right.png",
                                                "blackout_new.png",
                                                "cloud_back.png",
                                                "editbox.png",
                                                "en.png",
                                                "ru.png",
                                                "f_left_rock.png",
                                                "f_right_rock.png",
                                                "fb_avatar.png",
                                                "fp_tree_left.png",
                                                "fp_tree_right.png",
                                                "icon_bee.png",
                                                "icon_up.png",
                                                "lampMask.png",
                                                "left_rock.png",
                                                "right_rock.png",
                                                "map_flower.png",
                                                "popup_big2.png",
                                                "jungle1.png",
                                                "jungle2.png",
                                                "jungle3.png"};

// It does not matter which sheet holds a frame, since framesOf merges the shared sheets with those
// of the class. A failure names both the class and the frame.
TEST(ContentPackFiles, EveryFrameTheScreensNameIsInEveryClass) {
    for (const char* resolution : {"HDR", "HD", "SD"}) {
        const auto frames = framesOf(resolution);
        for (const auto& name : kScreenFrames) {
            EXPECT_TRUE(frames.contains(name)) << resolution << " lacks " << name;
        }
    }
}

// Walks a timeline and the timelines nested in it, and expects every frame name they draw to be
// among the given frames. Objects of other kinds draw no frame by name and are passed over. Every
// object must have a "kind", and a nested timeline must also have a "name".
void expectSpritesExist(const rapidjson::Value& timeline, const std::map<std::string, Rect>& frames,
                        const std::string& where) {
    for (const auto& object : timeline["objects"].GetArray()) {
        const std::string kind = object["kind"].GetString();
        if (kind == "sprite") {
            EXPECT_TRUE(frames.contains(object["sprite"].GetString()))
                << where << " draws " << object["sprite"].GetString();
            // An object can change its picture on the way: a key may name another sprite, which
            // has to be loaded too. Keys are optional, and a key without a sprite leaves nothing
            // to check.
            if (object.HasMember("keys")) {
                for (const auto& key : object["keys"].GetArray()) {
                    if (key.HasMember("sprite")) {
                        EXPECT_TRUE(frames.contains(key["sprite"].GetString()))
                            << where << " draws " << key["sprite"].GetString();
                    }
                }
            }
        } else if (kind == "timeline") {
            // The place grows with the depth, so a failure inside the head of the plant reads
            // "plant.gaf/head".
            expectSpritesExist(object["timeline"], frames,
                               where + "/" + object["name"].GetString());
        }
    }
}

// Searches depth first in the order of the document and returns the first match; an object is
// compared before its own contents are searched. Names are optional, so unnamed objects are
// skipped but still entered. The result points into the document, which must outlive it, and is
// null when the name is nowhere.
const rapidjson::Value* findObject(const rapidjson::Value& timeline, const std::string& name) {
    for (const auto& object : timeline["objects"].GetArray()) {
        if (object.HasMember("name") && name == object["name"].GetString()) {
            return &object;
        }
        if (std::string(object["kind"].GetString()) == "timeline") {
            if (const auto* found = findObject(object["timeline"], name)) {
                return found;
            }
        }
    }
    return nullptr;
}

TEST(ContentPackFiles, AnimationsAreOurFormatAndDrawOnlyLoadedFrames) {
    // Checking against HDR is enough here, because the scale test requires every HDR frame to
    // exist in HD and SD as well.
    const auto frames = framesOf("HDR");
    int count = 0;
    // Every entry of the folder is taken for an animation, so a file of any other kind placed
    // there fails the test.
    for (const auto& entry : fs::directory_iterator(kContent / "Animations")) {
        const auto document = readJson(entry.path());
        // The lookups below need an object, so a file that did not parse ends the test here.
        ASSERT_TRUE(document.IsObject()) << entry.path();
        EXPECT_STREQ(document["format"].GetString(), "velmora-gaf");
        EXPECT_EQ(document["version"].GetInt(), 1);
        EXPECT_GE(document["root"]["frames"].GetInt(), 1);
        expectSpritesExist(document["root"], frames, entry.path().filename().string());
        ++count;
    }
    // The loop would pass on an empty folder without checking anything. The lower bound catches a
    // pack whose animations were not built.
    EXPECT_GE(count, 30);
}

// The test above looks at the JSON directly; this one hands the same text to the engine's own
// reader, which must produce an asset from it. The file name goes along as the asset's label.
TEST(ContentPackFiles, TheAnimationPlayerReadsEveryAnimation) {
    for (const auto& entry : fs::directory_iterator(kContent / "Animations")) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_NE(ve::GafAsset::createWithText(text.str(), entry.path().filename().string(), 0.5f),
                  nullptr)
            << entry.path();
    }
    // The pool is cleared once, after the loop, so whatever the reader left in it stays there
    // until every file has been read.
    ve::AutoreleasePool::getInstance()->clear();
}

// Plain and armored sequences are tied by a fixed distance in frames: 109 in the timeline of the
// head and 92 in those of the leaves. If the animation is rebuilt with other lengths, each armored
// sequence has to move along with its plain one.
TEST(ContentPackFiles, PlantHasEveryPartAndSequenceAtTheArmouredOffsets) {
    const auto plant = readJson(kContent / "Animations" / "plant.gaf");
    const auto& root = plant["root"];
    EXPECT_GE(root["frames"].GetInt(), 217);
    EXPECT_TRUE(root["sequences"].HasMember("AttackJerkUp_armored"));
    for (const char* point : {"top_anchor", "down_anchor", "head_center", "anchor"}) {
        EXPECT_NE(findObject(root, point), nullptr) << point;
    }
    ASSERT_NE(findObject(root, "shadow"), nullptr);
    const auto* head = findObject(root, "head");
    // The pointer is dereferenced on the next line, so a plant without a head ends the test here.
    ASSERT_NE(head, nullptr);
    const auto& headSequences = (*head)["timeline"]["sequences"];
    for (const char* name : {"HeadAttackOpen", "HeadAttackClose", "HeadIdle1", "HeadIdle2",
                             "HeadAttackLand", "HeadAttackPreparation"}) {
        // Operator [] expects the member to exist, so each name in the list needs both its plain
        // and its armored sequence in the file.
        const auto& plain = headSequences[name];
        // The joined name is a temporary that is gone after this line. The reference stays good,
        // because what it refers to belongs to the document.
        const auto& armored = headSequences[(std::string(name) + "_armored").c_str()];
        // Both numbers of the pair must move by the same amount: a plain sequence of 10 and 20
        // needs an armored one of 119 and 129. That also keeps the two equally long.
        EXPECT_EQ(armored[0].GetInt(), plain[0].GetInt() + 109) << name;
        EXPECT_EQ(armored[1].GetInt(), plain[1].GetInt() + 109) << name;
    }
    EXPECT_TRUE(headSequences.HasMember("flower_die"));
    // The name of the dying sequence does not follow from the name of the layer ("leafs_front"
    // goes with "leaf_top_die"), so the pairs are written out.
    for (const auto& [layer, die] :
         {std::pair{"leafs_back", "leaf_back_die"}, std::pair{"leafs_front", "leaf_top_die"}}) {
        const auto* leaves = findObject(root, layer);
        ASSERT_NE(leaves, nullptr) << layer;
        const auto& sequences = (*leaves)["timeline"]["sequences"];
        EXPECT_TRUE(sequences.HasMember(die)) << layer;
        for (const char* name :
             {"LeafsAttackPreparation", "LeafsAttackJerkUp", "LeafsAttackJerkUpEnd",
              "LeafsAttackJerkDown", "LeafsAttackJerkDownEnd", "LeafsIdle"}) {
            const auto& armored = sequences[(std::string(name) + "_armored").c_str()];
            // For the leaves only the first number is compared: a plain sequence that begins at 5
            // needs an armored one that begins at 97.
            EXPECT_EQ(armored[0].GetInt(), sequences[name][0].GetInt() + 92)
                << layer << " " << name;
        }
    }
}

// Each effect in the first list must have an object named "anchor" at some depth. After that come
// the requirements of single files: named sequences, a least length, and a pair of animations that
// must match.
TEST(ContentPackFiles, EffectsHaveTheirAnchorAndSequences) {
    for (const char* name :
         {"snowflake_big.gaf", "snowflake_small.gaf", "smoke.gaf", "nitro.gaf", "add_nectar.gaf",
          "armor_appear.gaf", "lamp.gaf", "heart.gaf", "heart_mini.gaf", "insect_die.gaf",
          "bee_die.gaf", "bonus_die.gaf", "fly_die.gaf"}) {
        const auto effect = readJson(kContent / "Animations" / name);
        EXPECT_NE(findObject(effect["root"], "anchor"), nullptr) << name;
    }
    const auto lamp = readJson(kContent / "Animations" / "lamp.gaf");
    for (const char* sequence : {"start", "bolt", "move", "idle"}) {
        EXPECT_TRUE(lamp["root"]["sequences"].HasMember(sequence)) << sequence;
    }
    // The document is a temporary here, and it lives until the whole statement has ended, so the
    // chain of lookups may read from it. A reference kept for a later line would not be valid.
    EXPECT_TRUE(readJson(kContent / "Animations" / "heart_mini.gaf")["root"]["sequences"].HasMember(
        "mini_heart"));
    EXPECT_GE(readJson(kContent / "Animations" / "armor_appear.gaf")["root"]["frames"].GetInt(),
              20);
    const auto wasp = readJson(kContent / "Animations" / "wasp.gaf");
    const auto overlay = readJson(kContent / "Animations" / "wasp2.gaf");
    EXPECT_NE(findObject(wasp["root"], "sting"), nullptr);
    // The frame counts must be equal; if they differed, the two animations would drift apart when
    // played side by side.
    EXPECT_EQ(wasp["root"]["frames"].GetInt(), overlay["root"]["frames"].GetInt());
    EXPECT_TRUE(overlay["root"]["sequences"].HasMember("fly"));
}

// Runs the built tool on the pack, so the tool's own rules for a content folder are applied as
// well as those of this file.
TEST(ContentPackFiles, VelmoraDataCheckAcceptsTheFolder) {
    const fs::path tool = fs::path(VELMORA_BIN_DIR) / "velmora-data";
    // Without this check a missing tool would give only the shell's error text, which could be
    // taken for a tool without the command and skip the test instead of failing it.
    ASSERT_TRUE(fs::is_regular_file(tool));
    int status = 0;
    // The first run has no folder and serves only to see whether the command exists: output that
    // mentions "check" counts as yes. Its status is not looked at and is overwritten by the second
    // run.
    const std::string usage = run(tool.string() + " check", status);
    if (usage.find("check") == std::string::npos) {
        GTEST_SKIP() << "this velmora-data has no check command yet";
    }
    const std::string report = run(tool.string() + " check " + kContent.string(), status);
    EXPECT_EQ(status, 0) << report;
}

// Runs the contact sheet script on the pack and looks for the pictures it should write into the
// build folder. It needs python3 on the path; without it the status is not 0, so the test fails
// and is not skipped.
TEST(ContentPackFiles, ContactSheetShowsEverySheetAndAnimation) {
    const fs::path out = fs::path(VELMORA_BINARY_DIR) / "content-contact";
    int status = 0;
    const std::string report = run(
        "python3 " + (fs::path(VELMORA_SOURCE_DIR) / "content/tools/contact_sheet.py").string() +
            " " + kContent.string() + " " + out.string(),
        status);
    // If the script failed there is no point in looking for its pictures, and its output explains
    // more than a list of missing files.
    ASSERT_EQ(status, 0) << report;
    EXPECT_TRUE(fs::is_regular_file(out / "animations.png"));
    EXPECT_TRUE(fs::is_regular_file(out / "animations-middle.png"));
    EXPECT_TRUE(fs::is_regular_file(out / "screen.png"));
    for (const auto& sheet : kSheets) {
        // Shared sheets and those of a class have different prefixes: "icons-0" gives
        // sheet-shared-icons-0.png and "map" gives sheet-HDR-map.png. Of the three classes only
        // HDR is looked for.
        EXPECT_TRUE(fs::is_regular_file(
            out / ((isShared(sheet) ? "sheet-shared-" : "sheet-HDR-") + sheet + ".png")))
            << sheet;
    }
}

}  // namespace
