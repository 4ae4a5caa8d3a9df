/*
 * Turns the JSON text of an animation into timelines with one ready state per frame. The read
 * entry point checks the format and version, then a Reader walks the tree from "root":
 * readTimeline and readSubObject call each other for nested timelines, while readKeys and
 * expandKeys turn sparse keys into full frame lists. A bad piece is logged and dropped, but
 * breaking a size cap sets a flag that unwinds the whole walk and refuses the asset. Timelines
 * named by id are read once and shared. The results hold copies, so the JSON document may go away
 * afterwards.
 */
#include "engine/gaf/GafAssetReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"

namespace ve {

namespace {

constexpr const char* LOG_TAG = "gaf";
constexpr const char* FORMAT_NAME = "velmora-gaf";
// Nested timelines deeper than this are taken for a reference loop.
constexpr int MAX_NESTING = 32;
// Every frame is expanded into memory, so a damaged count must not ask for gigabytes.
constexpr double MAX_FRAMES = 100000;
// The frames of all sub-objects together (about 32 bytes each): the work a whole asset may ask for.
constexpr uint64_t MAX_EXPANDED_FRAMES = 1000000;
// The objects one instance builds: every use of a shared timeline builds all objects under it
// again.
constexpr uint64_t MAX_OBJECTS = 1000;

using JsonValue = rapidjson::Value;

// Gives null both for a missing key and for a value that is no object, so callers can probe
// malformed JSON without checking first. The pointer leads into the document and lives only as
// long as it does.
const JsonValue* member(const JsonValue& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Leaves `out` untouched on failure, so whatever the caller put there stands as the default.
// readKeyValues relies on this to carry values over from the previous key.
bool readNumber(const JsonValue& object, const char* key, double& out) {
    const JsonValue* value = member(object, key);
    if (value == nullptr || !value->IsNumber()) {
        return false;
    }
    out = value->GetDouble();
    return true;
}

// Checks both elements before writing either one, so a half-valid pair never changes half of the
// caller's values.
bool readPair(const JsonValue& object, const char* key, double& first, double& second) {
    const JsonValue* value = member(object, key);
    if (value == nullptr || !value->IsArray() || value->Size() != 2 || !(*value)[0].IsNumber() ||
        !(*value)[1].IsNumber()) {
        return false;
    }
    first = (*value)[0].GetDouble();
    second = (*value)[1].GetDouble();
    return true;
}

// Rounds first, then clamps to 0..255, because casting a value outside that range would be
// undefined: 127.5 gives 128, 300 gives 255 and -4 gives 0.
uint8_t toColorComponent(double value) {
    const double rounded = std::round(value);
    return static_cast<uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
}

// The values of one key, in double precision so that the expansion is exact.
struct KeyValues {
    // These defaults are what the first key starts from, so a key that gives only "x" still has
    // scale 1, full alpha and white.
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    double red = 255, green = 255, blue = 255;
    bool visible = true;
    uint16_t spriteIndex = 0;
    bool linear = true;
};

// Within one list the frames strictly increase; readKeys enforces this, and both blend and
// expandKeys depend on it.
struct Key {
    uint32_t frame = 0;
    KeyValues values;
};

// Serves one document and one readRoot call, since the counters, flags and shared timelines are
// never reset. It keeps references to the document and the source name, so both must outlive it.
class Reader {
public:
    Reader(const JsonValue& document, const std::string& sourceName)
        : document_(document), sourceName_(sourceName) {}

    std::shared_ptr<const GafTimelineData> readRoot() {
        const JsonValue* root = member(document_, "root");
        if (root == nullptr || !root->IsObject()) {
            Log::error(LOG_TAG, "animation %s: no root timeline", sourceName_.c_str());
            return nullptr;
        }
        auto timeline = readTimeline(*root, "root", 0);
        // A cap that was hit still leaves a non-null, partly filled timeline. Only the flags tell
        // it from a complete one, so they must be tested before the timeline is handed out.
        if (tooManyFrames_) {
            Log::error(LOG_TAG,
                       "animation %s asks for more than %llu frames of its objects in all, refused",
                       sourceName_.c_str(), static_cast<unsigned long long>(MAX_EXPANDED_FRAMES));
            return nullptr;
        }
        if (tooManyObjects_) {
            Log::error(LOG_TAG,
                       "animation %s builds more than %llu objects in one instance, refused",
                       sourceName_.c_str(), static_cast<unsigned long long>(MAX_OBJECTS));
            return nullptr;
        }
        return timeline;
    }

private:
    std::shared_ptr<const GafTimelineData> readTimeline(const JsonValue& json,
                                                        const std::string& where, int depth) {
        // The root has depth 0, so depth 32 is still read and 33 is not. The null result drops
        // just that sub-object, not the whole asset.
        if (depth > MAX_NESTING) {
            Log::error(LOG_TAG, "animation %s: timelines nested too deep at %s",
                       sourceName_.c_str(), where.c_str());
            return nullptr;
        }
        double frames = 0;
        // The count must be a whole number from 1 to MAX_FRAMES before the cast below: 2.5, 0 and
        // 100001 all fail. Later code sizes its vectors by it without checking again.
        if (!readNumber(json, "frames", frames) || frames < 1 || frames != std::floor(frames) ||
            frames > MAX_FRAMES) {
            Log::error(LOG_TAG, "animation %s: timeline %s has no valid frame count",
                       sourceName_.c_str(), where.c_str());
            return nullptr;
        }
        auto timeline = std::make_shared<GafTimelineData>();
        timeline->frameCount = static_cast<uint32_t>(frames);
        double width = 0;
        double height = 0;
        if (readPair(json, "size", width, height)) {
            timeline->size = Size(static_cast<float>(width), static_cast<float>(height));
        }
        const JsonValue* loop = member(json, "loop");
        timeline->looped = loop != nullptr && loop->IsBool() && loop->GetBool();
        readSequences(json, *timeline, where);
        uint64_t objectsBelow = 0;
        if (const JsonValue* objects = member(json, "objects"); objects != nullptr) {
            if (objects->IsArray()) {
                for (const JsonValue& object : objects->GetArray()) {
                    // Once a cap is exceeded the remaining objects are not even looked at, so each
                    // level of nesting stops early and readRoot throws the partial tree away.
                    if (refused()) {
                        break;
                    }
                    readSubObject(object, *timeline, where, depth, objectsBelow);
                }
            } else {
                warn(where, "\"objects\" is not an array");
            }
        }
        // Must be stored before the timeline is returned: the parent's readSubObject looks it up
        // by this address to count what the timeline brings with it.
        objectsBelow_[timeline.get()] = objectsBelow;
        return timeline;
    }

    void readSequences(const JsonValue& json, GafTimelineData& timeline, const std::string& where) {
        const JsonValue* sequences = member(json, "sequences");
        if (sequences == nullptr) {
            return;
        }
        if (!sequences->IsObject()) {
            warn(where, "\"sequences\" is not an object");
            return;
        }
        for (const auto& entry : sequences->GetObject()) {
            const std::string name = entry.name.GetString();
            const JsonValue& range = entry.value;
            const bool wellFormed =
                range.IsArray() && range.Size() == 2 && range[0].IsNumber() && range[1].IsNumber();
            // The elements are read only when the shape is right; the -1 merely fills the
            // variables otherwise.
            const double start = wellFormed ? range[0].GetDouble() : -1;
            const double end = wellFormed ? range[1].GetDouble() : -1;
            // The end is exclusive, so with 10 frames [0, 10] is accepted, while [5, 5] is empty
            // and [3, 11] runs past the end; both are dropped.
            if (!wellFormed || start < 0 || start >= end || end > timeline.frameCount ||
                start != std::floor(start) || end != std::floor(end)) {
                warn(where, "sequence \"" + name + "\" has a bad range, dropped");
                continue;
            }
            // If a name occurs twice, the later valid range replaces the earlier one.
            timeline.sequences[name] = {static_cast<uint32_t>(start), static_cast<uint32_t>(end)};
        }
    }

    // True once either cap is exceeded. Nothing clears the flags, so the refusal holds for the
    // rest of the walk.
    bool refused() const { return tooManyFrames_ || tooManyObjects_; }

    // The objects an instance of `timeline` builds under it, computed once when it was read.
    uint64_t objectsBelow(const GafTimelineData& timeline) const {
        const auto found = objectsBelow_.find(&timeline);
        return found == objectsBelow_.end() ? 0 : found->second;
    }

    // `objectsBelow` adds the objects this sub-object builds (itself and, for a timeline, all
    // under it), saturating just past the cap.
    void readSubObject(const JsonValue& json, GafTimelineData& timeline, const std::string& where,
                       int depth, uint64_t& objectsBelow) {
        // Built locally and added to the timeline only at the very end, so each early return below
        // leaves the timeline without a half-read object.
        GafSubObjectData object;
        if (const JsonValue* name = member(json, "name"); name != nullptr && name->IsString()) {
            object.name = name->GetString();
        }
        // The path grows by one name per level, for example root/arm/hand, so a log line points at
        // the exact object.
        const std::string here = where + "/" + (object.name.empty() ? "(unnamed)" : object.name);
        const JsonValue* kind = member(json, "kind");
        const std::string kindName = kind != nullptr && kind->IsString() ? kind->GetString() : "";
        if (kindName == "sprite") {
            object.kind = GafObjectKind::Sprite;
            // Only sprites start with a centred pivot. It is set before "pivot" is read below, so
            // a value in the file overrides it.
            object.pivot = Vec2::ANCHOR_MIDDLE;
            const JsonValue* sprite = member(json, "sprite");
            if (sprite == nullptr || !sprite->IsString()) {
                warn(here, "a sprite without \"sprite\", skipped");
                return;
            }
            // The object's own sprite takes index 0, which is also the default spriteIndex, so
            // keys that name no sprite show this one.
            object.spriteNames.emplace_back(sprite->GetString());
        } else if (kindName == "point") {
            object.kind = GafObjectKind::Point;
        } else if (kindName == "timeline") {
            object.kind = GafObjectKind::Timeline;
            object.timeline = readNestedTimeline(json, here, depth);
            // Tested before the null check, because a refused nested timeline usually comes back
            // non-null but incomplete and must not be used.
            if (refused()) {
                return;
            }
            if (!object.timeline) {
                warn(here, "a timeline sub-object without a usable timeline, skipped");
                return;
            }
        } else {
            warn(here, "unknown kind \"" + kindName + "\", skipped");
            return;
        }
        double pivotX = 0;
        double pivotY = 0;
        if (readPair(json, "pivot", pivotX, pivotY)) {
            object.pivot = Vec2(static_cast<float>(pivotX), static_cast<float>(pivotY));
        }
        // Charged before the frames are allocated, so the cap limits memory rather than reporting
        // it afterwards. In a timeline of 100000 frames ten sub-objects reach exactly 1000000 and
        // pass; the eleventh is refused. A shared timeline's own objects are charged only once,
        // when it is read.
        expandedFrames_ += timeline.frameCount;
        if (expandedFrames_ > MAX_EXPANDED_FRAMES) {
            tooManyFrames_ = true;
            return;
        }
        // Unlike frames, objects count again at each use. A timeline with 3 objects used twice
        // adds 1 + 3 both times, 8 in all.
        const uint64_t built = 1 + (object.timeline ? this->objectsBelow(*object.timeline) : 0);
        objectsBelow = std::min(objectsBelow + built, MAX_OBJECTS + 1);
        if (objectsBelow > MAX_OBJECTS) {
            tooManyObjects_ = true;
            return;
        }
        // readKeys may append names to object.spriteNames, so it has to run before the object is
        // moved into the timeline.
        object.frames =
            expandKeys(readKeys(json, object, timeline.frameCount, here), timeline.frameCount);
        timeline.objects.push_back(std::move(object));
    }

    // Accepts a timeline written in place or the id of one under the document's "timelines". Null
    // means there is no usable timeline, and the caller then skips the sub-object.
    std::shared_ptr<const GafTimelineData> readNestedTimeline(const JsonValue& json,
                                                              const std::string& where, int depth) {
        const JsonValue* timeline = member(json, "timeline");
        if (timeline == nullptr) {
            return nullptr;
        }
        if (timeline->IsObject()) {
            return readTimeline(*timeline, where, depth + 1);
        }
        if (!timeline->IsString()) {
            return nullptr;
        }
        const std::string id = timeline->GetString();
        // Every use of an id shares one immutable timeline. An id that failed to read is stored as
        // null, so it is not read a second time.
        if (const auto known = library_.find(id); known != library_.end()) {
            return known->second;
        }
        const JsonValue* library = member(document_, "timelines");
        const JsonValue* definition = library != nullptr ? member(*library, id.c_str()) : nullptr;
        if (definition == nullptr || !definition->IsObject()) {
            warn(where, "unknown timeline id \"" + id + "\"");
            return nullptr;
        }
        // Holds the ids whose definitions are being read right now. If A contains B and B contains
        // A, the inner A is found here and dropped instead of recursing; the outer A still
        // completes.
        if (!readingIds_.insert(id).second) {
            warn(where, "timeline \"" + id + "\" contains itself");
            return nullptr;
        }
        auto read = readTimeline(*definition, "timelines/" + id, depth + 1);
        // The id is released only after the whole definition was read, since the loop check needs
        // it for as long as the recursion is inside.
        readingIds_.erase(id);
        library_[id] = read;
        return read;
    }

    // Returns the valid keys in rising frame order, each with a complete set of values. New sprite
    // names met on the way are added to `object`.
    std::vector<Key> readKeys(const JsonValue& json, GafSubObjectData& object, uint32_t frameCount,
                              const std::string& where) {
        std::vector<Key> keys;
        const JsonValue* keysJson = member(json, "keys");
        if (keysJson == nullptr) {
            return keys;
        }
        if (!keysJson->IsArray()) {
            warn(where, "\"keys\" is not an array");
            return keys;
        }
        // Lives across the loop so that keys inherit: with x 10 at frame 0 and only y given at
        // frame 5, x is still 10 at frame 5. A skipped key passes nothing on.
        KeyValues previous;
        for (const JsonValue& keyJson : keysJson->GetArray()) {
            double frame = -1;
            // Equal frames are rejected as well as falling ones, because blend divides by the
            // distance between two neighbouring keys. Frames equal to or above the count would
            // never be shown.
            if (!readNumber(keyJson, "frame", frame) || frame < 0 || frame >= frameCount ||
                frame != std::floor(frame) || (!keys.empty() && frame <= keys.back().frame)) {
                warn(where, "a key out of order or out of range, skipped");
                continue;
            }
            Key key{static_cast<uint32_t>(frame), previous};
            readKeyValues(keyJson, object, key.values);
            keys.push_back(key);
            previous = key.values;
        }
        return keys;
    }

    // Overwrites only what the JSON gives in the right type; the rest keeps the inherited value.
    // The tween is the exception and is decided anew for each key.
    static void readKeyValues(const JsonValue& json, GafSubObjectData& object, KeyValues& values) {
        readNumber(json, "x", values.x);
        readNumber(json, "y", values.y);
        readNumber(json, "scaleX", values.scaleX);
        readNumber(json, "scaleY", values.scaleY);
        readNumber(json, "rotation", values.rotation);
        readNumber(json, "alpha", values.alpha);
        // All three components must be numbers, otherwise the inherited colour stays whole rather
        // than being mixed.
        if (const JsonValue* color = member(json, "color");
            color != nullptr && color->IsArray() && color->Size() == 3 && (*color)[0].IsNumber() &&
            (*color)[1].IsNumber() && (*color)[2].IsNumber()) {
            values.red = (*color)[0].GetDouble();
            values.green = (*color)[1].GetDouble();
            values.blue = (*color)[2].GetDouble();
        }
        if (const JsonValue* visible = member(json, "visible"); visible && visible->IsBool()) {
            values.visible = visible->GetBool();
        }
        if (const JsonValue* sprite = member(json, "sprite");
            sprite != nullptr && sprite->IsString() && object.kind == GafObjectKind::Sprite) {
            values.spriteIndex = spriteIndexOf(object, sprite->GetString());
        }
        // Only "hold" stops blending towards the next key. Any other text, or no tween at all,
        // means linear, even when the previous key was a hold.
        if (const JsonValue* tween = member(json, "tween"); tween != nullptr && tween->IsString()) {
            values.linear = std::string(tween->GetString()) != "hold";
        } else {
            values.linear = true;
        }
    }

    // Finds a name or appends it, so a picture used by many keys is stored once. Indexes already
    // handed out stay valid because names are never removed or reordered.
    static uint16_t spriteIndexOf(GafSubObjectData& object, const std::string& name) {
        for (size_t index = 0; index < object.spriteNames.size(); ++index) {
            if (object.spriteNames[index] == name) {
                return static_cast<uint16_t>(index);
            }
        }
        object.spriteNames.push_back(name);
        return static_cast<uint16_t>(object.spriteNames.size() - 1);
    }

    // The one place where values are narrowed to float and bytes. Blending happens before it in
    // double, so rounding does not build up from frame to frame.
    static GafFrameState toState(const KeyValues& values) {
        GafFrameState state;
        state.x = static_cast<float>(values.x);
        state.y = static_cast<float>(values.y);
        state.scaleX = static_cast<float>(values.scaleX);
        state.scaleY = static_cast<float>(values.scaleY);
        state.rotation = static_cast<float>(values.rotation);
        state.alpha = static_cast<float>(values.alpha);
        state.color = Color3B(toColorComponent(values.red), toColorComponent(values.green),
                              toColorComponent(values.blue));
        state.visible = values.visible;
        state.spriteIndex = values.spriteIndex;
        return state;
    }

    // Gives the values for a frame between two keys. With x 0 at frame 0 and x 10 at frame 4,
    // frame 1 has t = 0.25 and x 2.5. Needs from.frame <= frame and from.frame < to.frame, or the
    // unsigned differences wrap or divide by zero.
    static KeyValues blend(const Key& from, const Key& to, uint32_t frame) {
        const double t = static_cast<double>(frame - from.frame) / (to.frame - from.frame);
        const auto mix = [t](double a, double b) { return a + (b - a) * t; };
        // Starts as a copy so that visibility and the sprite index, which cannot be mixed, keep
        // the earlier key's value until the next key is reached.
        KeyValues values = from.values;
        values.x = mix(from.values.x, to.values.x);
        values.y = mix(from.values.y, to.values.y);
        values.scaleX = mix(from.values.scaleX, to.values.scaleX);
        values.scaleY = mix(from.values.scaleY, to.values.scaleY);
        // Rotation is mixed as a plain number, not the short way round: halfway from 350 to 10 is
        // 180.
        values.rotation = mix(from.values.rotation, to.values.rotation);
        values.alpha = mix(from.values.alpha, to.values.alpha);
        values.red = mix(from.values.red, to.values.red);
        values.green = mix(from.values.green, to.values.green);
        values.blue = mix(from.values.blue, to.values.blue);
        return values;
    }

    // Returns exactly frameCount states. Without keys these are the defaults: visible, unmoved and
    // unscaled for the whole timeline.
    static std::vector<GafFrameState> expandKeys(const std::vector<Key>& keys,
                                                 uint32_t frameCount) {
        std::vector<GafFrameState> frames(frameCount);
        if (keys.empty()) {
            return frames;
        }
        size_t current = 0;
        for (uint32_t frame = 0; frame < frameCount; ++frame) {
            // Before its first key the object is hidden, yet it already carries that key's values.
            if (frame < keys.front().frame) {
                frames[frame] = toState(keys.front().values);
                frames[frame].visible = false;
                continue;
            }
            // Frames rise, so `current` only moves forward and the keys are walked once in all.
            // Afterwards it is the last key at or before this frame.
            while (current + 1 < keys.size() && keys[current + 1].frame <= frame) {
                ++current;
            }
            const Key& from = keys[current];
            // A key's own frame shows its values exactly, and the last key holds to the end. With
            // linear keys at 2 and 6 of a 10-frame timeline, frames 0 and 1 are hidden, 3 to 5
            // blended and 7 to 9 equal to 6.
            const bool blends =
                current + 1 < keys.size() && from.values.linear && frame != from.frame;
            frames[frame] = toState(blends ? blend(from, keys[current + 1], frame) : from.values);
        }
        return frames;
    }

    void warn(const std::string& where, const std::string& what) const {
        Log::warning(LOG_TAG, "animation %s, %s: %s", sourceName_.c_str(), where.c_str(),
                     what.c_str());
    }

    const JsonValue& document_;
    const std::string& sourceName_;
    // Finished timelines by id, including null for those that failed.
    std::unordered_map<std::string, std::shared_ptr<const GafTimelineData>> library_;
    std::set<std::string> readingIds_;
    // Keyed by address, which is why a timeline writes its own entry before anyone can ask for it.
    std::unordered_map<const GafTimelineData*, uint64_t> objectsBelow_;
    uint64_t expandedFrames_ = 0;
    bool tooManyFrames_ = false;
    bool tooManyObjects_ = false;
};

}  // namespace

std::optional<GafAssetData> GafAssetReader::read(const std::string& text,
                                                 const std::string& sourceName) {
    rapidjson::Document document;
    if (!JsonDocumentReader::parse(text, document) || !document.IsObject()) {
        Log::error(LOG_TAG, "animation %s is not a JSON object", sourceName.c_str());
        return std::nullopt;
    }
    const JsonValue* format = member(document, "format");
    if (format == nullptr || !format->IsString() ||
        std::string(format->GetString()) != FORMAT_NAME) {
        Log::error(LOG_TAG, "animation %s is not in the \"%s\" format", sourceName.c_str(),
                   FORMAT_NAME);
        return std::nullopt;
    }
    const JsonValue* version = member(document, "version");
    // The version must be a JSON integer from 1 to FORMAT_VERSION; IsInt comes first because
    // GetInt requires it, and 1.0 does not count as an integer.
    if (version == nullptr || !version->IsInt() || version->GetInt() < 1 ||
        version->GetInt() > FORMAT_VERSION) {
        Log::error(LOG_TAG, "animation %s has an unsupported version (this player reads %d)",
                   sourceName.c_str(), FORMAT_VERSION);
        return std::nullopt;
    }
    GafAssetData asset;
    double frameRate = 0;
    // A missing or non-numeric rate silently keeps the default of 60; zero or a negative number
    // keeps it too, but is logged.
    if (readNumber(document, "frameRate", frameRate)) {
        if (frameRate > 0) {
            asset.frameRate = static_cast<float>(frameRate);
        } else {
            Log::warning(LOG_TAG, "animation %s: frame rate %g ignored", sourceName.c_str(),
                         frameRate);
        }
    }
    asset.root = Reader(document, sourceName).readRoot();
    if (!asset.root) {
        return std::nullopt;
    }
    return asset;
}

}  // namespace ve
