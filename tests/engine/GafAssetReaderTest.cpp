/*
 * Feeds small JSON texts to GafAssetReader::read and checks the asset it returns, or the refusal
 * and the log line that goes with it. The helper functions assemble the texts, so a test spells
 * out just the part it varies, and large or deeply shared documents are generated instead of
 * written out. Usable documents are checked frame by frame, since the reader expands sparse keys
 * into one state per frame; unusable ones must give an empty result. Tests that expect complaints
 * keep a ScopedLogCapture alive while read runs.
 */
#include "engine/gaf/GafAssetReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

using ve::GafAssetReader;
using ve::GafFrameState;

// Both arguments are pasted in as raw JSON. `extra` lands before "root", so it has to be empty or
// a list of members that ends with a comma: `"frameRate": 30, ` works, the same text without the
// comma gives broken JSON.
std::string document(const std::string& root, const std::string& extra = "") {
    return R"({"format": "velmora-gaf", "version": 1, )" + extra + R"("root": )" + root + "}";
}

// at(0) throws on an empty list, so a dropped object fails the test instead of reading past the
// end. The reference points into the asset, which has to outlive it.
const ve::GafSubObjectData& onlyObject(const ve::GafAssetData& asset) {
    return asset.root->objects.at(0);
}

// Three keys at frames 2, 5 and 7 of 8 cover the stretches that differ: before the first key, a
// linear blend, a held stretch, and the last key's own frame.
TEST(GafAssetReaderTest, ExpandsKeysExactlyFrameByFrame) {
    const auto asset = GafAssetReader::read(document(R"({"frames": 8, "objects": [
        {"name": "wing", "kind": "sprite", "sprite": "a.png", "keys": [
          {"frame": 2, "x": 10, "rotation": -10, "alpha": 0, "color": [0, 0, 0]},
          {"frame": 5, "x": 20, "rotation": 20, "alpha": 1, "color": [255, 100, 1],
           "sprite": "b.png", "tween": "hold"},
          {"frame": 7, "x": 40, "visible": false}]}]})"),
                                            "wing.gaf");
    ASSERT_TRUE(asset);
    const auto& wing = onlyObject(*asset);
    // The checks below index frames up to 7 without a bounds check, so a wrong size has to stop
    // the test here.
    ASSERT_EQ(wing.frames.size(), 8u);
    // The object's own sprite comes first and the key's new one is appended. Frames store an index
    // into this list, so its order gives the 0 and 1 expected below their meaning.
    ASSERT_EQ(wing.spriteNames, (std::vector<std::string>{"a.png", "b.png"}));

    // Before the first key: hidden, at the first key's values.
    EXPECT_FALSE(wing.frames[1].visible);
    EXPECT_EQ(wing.frames[1].x, 10);
    // Linear from frame 2 to 5: frame 3 is a third of the way, frame 4 two thirds.
    const GafFrameState& third = wing.frames[3];
    EXPECT_TRUE(third.visible);
    EXPECT_FLOAT_EQ(third.x, static_cast<float>(10 + 10.0 * 1 / 3));
    // A third of the way from -10 to 20 is -10 + 30 / 3 = 0.
    EXPECT_FLOAT_EQ(third.rotation, 0);
    EXPECT_FLOAT_EQ(third.alpha, static_cast<float>(1.0 / 3));
    EXPECT_EQ(third.color, ve::Color3B(85, 33, 0));  // 85, 33.33, 0.33 rounded
    // Two thirds of (255, 100, 1) is 170, 66.67 and 0.67. The last two round up, where cutting off
    // the fraction would give 66 and 0.
    EXPECT_EQ(wing.frames[4].color, ve::Color3B(170, 67, 1));
    // Sprites and visibility never blend.
    EXPECT_EQ(third.spriteIndex, 0);
    EXPECT_EQ(wing.frames[5].spriteIndex, 1);
    // "hold" keeps frame 5's values up to the next key; members left out carry over.
    EXPECT_EQ(wing.frames[6].x, 20);
    EXPECT_EQ(wing.frames[7].x, 40);
    EXPECT_FALSE(wing.frames[7].visible);
    EXPECT_EQ(wing.frames[7].spriteIndex, 1);
    EXPECT_FLOAT_EQ(wing.frames[7].alpha, 1);
}

// Without keys there is no stretch before the first key, so nothing hides the object: it is
// visible from frame 0, unlike the wing above.
TEST(GafAssetReaderTest, ObjectWithoutKeysShowsItsDefaultsInEveryFrame) {
    const auto asset = GafAssetReader::read(
        document(R"({"frames": 3, "objects": [{"name": "p", "kind": "point"}]})"), "p.gaf");
    ASSERT_TRUE(asset);
    for (const GafFrameState& state : onlyObject(*asset).frames) {
        EXPECT_TRUE(state.visible);
        EXPECT_EQ(state.x, 0);
        EXPECT_EQ(state.scaleX, 1);
    }
    EXPECT_EQ(onlyObject(*asset).pivot, ve::Vec2(0, 0));
}

// The same timeline id is used twice on purpose, to show that a use refers to the library's
// timeline and does not build its own.
TEST(GafAssetReaderTest, ReadsSequencesSizeFrameRateAndSharedTimelines) {
    const auto asset = GafAssetReader::read(
        document(R"({"frames": 10, "size": [120, 80], "sequences": {"Fly": [0, 10], "idle": [4, 6]},
                     "objects": [{"name": "a", "kind": "timeline", "timeline": "eyes"},
                                 {"name": "b", "kind": "timeline", "timeline": "eyes"}]})",
                 R"("frameRate": 30, "timelines": {"eyes": {"frames": 4, "loop": true}}, )"),
        "bee.gaf");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->frameRate, 30);
    EXPECT_EQ(asset->root->size, ve::Size(120, 80));
    // Stops the test on a missing sequence, because the next two lines dereference the result.
    ASSERT_NE(asset->root->findSequence("idle"), nullptr);
    EXPECT_EQ(asset->root->findSequence("idle")->start, 4u);
    EXPECT_EQ(asset->root->findSequence("idle")->end, 6u);
    ASSERT_EQ(asset->root->objects.size(), 2u);
    // Compares the pointers, not the contents: two equal copies would fail here.
    EXPECT_EQ(asset->root->objects[0].timeline, asset->root->objects[1].timeline);
    EXPECT_EQ(asset->root->objects[0].timeline->frameCount, 4u);
    EXPECT_TRUE(asset->root->objects[0].timeline->looped);
}

// Each text breaks one thing and leaves the rest valid, so a refusal can be traced to its label.
// 4,000,000,000 still fits an unsigned 32-bit integer, so that count has to be refused for its
// size, not for its type.
TEST(GafAssetReaderTest, RefusesUnusableDocuments) {
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"not JSON", "{"},
        {"another format", R"({"format": "other", "version": 1, "root": {"frames": 1}})"},
        {"a later version", R"({"format": "velmora-gaf", "version": 2, "root": {"frames": 1}})"},
        {"no root", R"({"format": "velmora-gaf", "version": 1})"},
        {"a root without frames", document(R"({"frames": 0})")},
        {"a fractional frame count", document(R"({"frames": 2.5})")},
        {"a frame count too large to expand", document(R"({"frames": 4000000000})")},
    };
    for (const auto& testCase : cases) {
        // A fresh capture per case: with a shared one, the first case's line would satisfy the
        // check for all later ones.
        ve::ScopedLogCapture log;
        EXPECT_FALSE(GafAssetReader::read(testCase.text, "bad.gaf")) << testCase.label;
        EXPECT_TRUE(log.contains("bad.gaf")) << testCase.label;
    }
}

// Returns a JSON array of `count` nameless points; 0 gives "[]", and 2 gives two objects with one
// comma between them.
std::string pointObjects(int count) {
    std::string objects;
    for (int index = 0; index < count; ++index) {
        objects += std::string(index ? "," : "") + R"({"kind": "point"})";
    }
    return "[" + objects + "]";
}

// The frame cap is a sum over objects, so a single timeline's count may look harmless. The first
// case asks for 1,000 * 100,000 = 100,000,000 frames while staying at the object cap of 1,000, so
// the frame cap is what refuses it. The nested case reaches 11 * 100,000 = 1,100,000 with its
// inner points alone.
TEST(GafAssetReaderTest, RefusesAnAssetAskingForTooManyFramesInAllOrNestedTooDeep) {
    const struct {
        const char* label;
        std::string text;
        // The text tells which limit refused the document; a refusal for another reason fails the
        // case.
        const char* logged;
    } cases[] = {
        // 17 KB of text asking for 1,000 objects of 100,000 frames each.
        {"objects times frames",
         document(R"({"frames": 100000, "objects": )" + pointObjects(1000) + "}"),
         "asks for more than 1000000 frames of its objects in all"},
        {"the same through nested timelines",
         document(
             R"({"frames": 100000, "objects": [)" +
             std::string(R"({"kind": "timeline", "timeline": {"frames": 100000, "objects": )") +
             pointObjects(11) + "}}]}"),
         "asks for more than 1000000 frames"},
        {"200,000 brackets", std::string(100000, '[') + std::string(100000, ']'),
         "is not a JSON object"},
    };
    for (const auto& testCase : cases) {
        ve::ScopedLogCapture log;
        EXPECT_FALSE(GafAssetReader::read(testCase.text, "big.gaf")) << testCase.label;
        EXPECT_TRUE(log.contains(testCase.logged)) << testCase.label;
    }
    // 10 * 100,000 is exactly 1,000,000 frames, so the cap itself is still allowed.
    const auto largest = GafAssetReader::read(
        document(R"({"frames": 100000, "objects": )" + pointObjects(10) + "}"), "largest.gaf");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->root->objects.size(), 10u);
}

// A library of timelines t0 to t`depth`, each using the one before it twice: a few kilobytes whose
// root builds 2^(depth + 2) - 1 objects.
std::string doublingReferences(int depth) {
    std::string library =
        R"("t0": {"frames": 2, "objects": [{"kind": "point"}, {"kind": "point"}]})";
    for (int level = 1; level <= depth; ++level) {
        // The id keeps its JSON quotes, because it is pasted in as a value.
        const std::string below = "\"t" + std::to_string(level - 1) + "\"";
        library += ",\"t" + std::to_string(level) + R"(": {"frames": 2, "objects": [
            {"kind": "timeline", "timeline": )" +
                   below + R"(}, {"kind": "timeline", "timeline": )" + below + "}]}";
    }
    return document(R"({"frames": 2, "objects": [{"kind": "timeline", "timeline": "t)" +
                        std::to_string(depth) + R"("}]})",
                    R"("timelines": {)" + library + "}, ");
}

// `uses` uses of a shared timeline of nine points (ten objects each), plus `extra` points.
std::string sharedTensDocument(int uses, int extra) {
    std::string objects = pointObjects(extra);
    // Takes off the closing bracket so that the uses can be appended to the same array; it is put
    // back when the document is assembled.
    objects.pop_back();
    for (int use = 0; use < uses; ++use) {
        // With no extra points the string is just "[", and the first use must not start with a
        // comma.
        objects += std::string(objects.size() > 1 ? "," : "") +
                   R"({"kind": "timeline", "timeline": "ten"})";
    }
    return document(
        R"({"frames": 30, "objects": )" + objects + "]}",
        R"("timelines": {"ten": {"frames": 30, "objects": )" + pointObjects(9) + "}}, ");
}

// One use of "ten" counts as 10, the using object plus its nine points, so 100 uses make exactly
// 1,000 and one extra point tips it over. The root timeline itself is not counted. Depth 30
// describes 2^32 - 1 objects, more than a signed 32-bit counter can hold. Frame counts are kept
// low so that the frame cap stays out of the way.
TEST(GafAssetReaderTest, CountsEveryUseOfASharedTimelineAgainstTheObjectCap) {
    const struct {
        const char* label;
        std::string text;
        bool read;
    } cases[] = {
        {"doubling references, 2^32 - 1 objects", doublingReferences(30), false},
        {"doubling references, 1,023 objects", doublingReferences(8), false},
        {"doubling references, 511 objects", doublingReferences(7), true},
        {"exactly 1,000 objects", sharedTensDocument(100, 0), true},
        {"1,001 objects", sharedTensDocument(100, 1), false},
        {"1,001 objects in one timeline",
         document(R"({"frames": 1, "objects": )" + pointObjects(1001) + "}"), false},
    };
    for (const auto& testCase : cases) {
        ve::ScopedLogCapture log;
        const auto asset = GafAssetReader::read(testCase.text, "many.gaf");
        EXPECT_EQ(asset.has_value(), testCase.read) << testCase.label;
        if (!testCase.read) {
            // One line in all: the refusal is reported once, however many uses run past the cap.
            ASSERT_EQ(log.lines().size(), 1u) << testCase.label;
            EXPECT_TRUE(log.contains("many.gaf builds more than 1000 objects in one instance"))
                << testCase.label;
        } else {
            EXPECT_TRUE(log.lines().empty()) << testCase.label;
        }
    }
}

// A bad piece is dropped with a log line and its neighbours survive. Of the five objects, "ghost",
// "lost" and "bare" (a sprite that names no image) go, which leaves "loop" at index 0 and "keys"
// at index 1.
TEST(GafAssetReaderTest, SkipsBadPiecesOfAUsableDocument) {
    ve::ScopedLogCapture log;
    const auto asset = GafAssetReader::read(
        document(R"({"frames": 5, "sequences": {"backwards": [3, 1], "past": [0, 6], "ok": [0, 5]},
                     "objects": [
                       {"name": "ghost", "kind": "ghost"},
                       {"name": "lost", "kind": "timeline", "timeline": "nowhere"},
                       {"name": "loop", "kind": "timeline", "timeline": "self"},
                       {"name": "bare", "kind": "sprite"},
                       {"name": "keys", "kind": "point", "keys": [
                          {"frame": 1, "x": 1}, {"frame": 1, "x": 2}, {"frame": 9, "x": 3},
                          {"frame": 3, "x": 4}]}]})",
                 R"("timelines": {"self": {"frames": 1, "objects": [
                       {"name": "inner", "kind": "timeline", "timeline": "self"}]}}, )"),
        "pieces.gaf");
    ASSERT_TRUE(asset);
    // With 5 frames, [0, 5] is kept and [0, 6] is not: an end may equal the frame count, one past
    // the last frame's index.
    EXPECT_EQ(asset->root->sequences.size(), 1u);
    EXPECT_NE(asset->root->findSequence("ok"), nullptr);
    // The self-containing timeline keeps its outer level and drops the loop inside.
    ASSERT_EQ(asset->root->objects.size(), 2u);
    EXPECT_EQ(asset->root->objects[0].name, "loop");
    EXPECT_TRUE(asset->root->objects[0].timeline->objects.empty());
    const auto& keys = asset->root->objects[1];
    // Frame 2 lies halfway between the kept keys at frames 1 and 3: 1 + 3 / 2 = 2.5. Had the
    // second key for frame 1 won, this would be 3.
    EXPECT_EQ(keys.frames[2].x, static_cast<float>(1 + 3.0 * 1 / 2));
    // The last key's value holds to the end of the timeline. The key at frame 3 counts although it
    // follows the one at frame 9, so a rejected key does not move the order check forward.
    EXPECT_EQ(keys.frames[4].x, 4);
    EXPECT_TRUE(log.contains("unknown kind"));
    EXPECT_TRUE(log.contains("unknown timeline id"));
    EXPECT_TRUE(log.contains("contains itself"));
    // The two are the repeated frame 1 and frame 9, which lies beyond the 5 frames.
    EXPECT_EQ(log.count("a key out of order or out of range"), 2u);
}

}  // namespace
