/*
 * Loads two independent tables: a movement factor per layer, and named events made of key points
 * that each hold layers. Nested loops build an event from the inside out, converting offsets and
 * scale as each layer is read, and then move the finished part into its parent map. Transition
 * types can carry over from one layer to the next, so the order of layers in the data matters.
 */
#include "game/data/records/ParallaxData.h"

#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/DataTypes.h"

namespace {

uint16_t getUint16(const json::Value& value, const char* key) {
    // The cast keeps the low 16 bits, so values must lie within 0 to 65535; 65537 would become 1.
    return static_cast<uint16_t>(json::getUnsigned(value, key));
}

}  // namespace

bool ParallaxData::preload() {
    const auto document = JsonParser::parseSettings("Parallax.data", rapidjson::kObjectType);
    if (!document) {
        return false;
    }
    readDocument(*document);
    return true;
}

ParallaxData::TransitionType ParallaxData::getTransitionType(const std::string& name) {
    // The comparison is exact and case-sensitive, so "Linear" with a capital falls through to
    // Slowing.
    if (name == "linear") {
        return TransitionType::Linear;
    }
    if (name == "boost") {
        return TransitionType::Boost;
    }
    return TransitionType::Slowing;
}

void ParallaxData::readDocument(const json::Value& document) {
    for (const auto& element : json::getArray(document, "PhysicalParallax").GetArray()) {
        // A layer listed twice keeps its first factor; the maps below treat repeated numbers and
        // names the same way.
        physicalParallax_.emplace(getUint16(element, "Layer"), json::getFloat(element, "Factor"));
    }
    // A layer that gives no transitions takes those of the layer read before it.
    KeyPointLayerData previous;
    // The carried-over layer is declared outside all three loops, so the first layer of a key
    // point can inherit from the last layer of the previous key point, or even of the previous
    // event. The very first layer falls back to the Slowing defaults.
    for (const auto& event : json::getArray(document, "EventsParallax").GetArray()) {
        EventParallaxData eventData;
        for (const auto& keyPoint : json::getArray(event, "KeyPoints").GetArray()) {
            KeyPointData keyPointData;
            keyPointData.number = getUint16(keyPoint, "Number");
            keyPointData.frameNumber = getUint16(keyPoint, "FrameNumber");
            for (const auto& layer : json::getArray(keyPoint, "Layers").GetArray()) {
                KeyPointLayerData layerData;
                layerData.number = getUint16(layer, "Number");
                layerData.horizontalOffset =
                    json::getFloat(layer, "HorizontalOffset") * Settings::VirtualScreenWidth;
                layerData.verticalOffset =
                    json::getFloat(layer, "VerticalOffset") * Settings::VirtualScreenHeight;
                // Stored as a difference from normal size: 1.25 becomes 0.25 and 0.5 becomes -0.5.
                layerData.scale = json::getFloat(layer, "Scale") - 1.0f;
                // The horizontal key alone decides for all three transitions. A layer that gives
                // only the vertical or scale key inherits everything, and those keys are not read.
                if (json::has(layer, "HorizontalOffsetTransition")) {
                    layerData.horizontalTransition =
                        getTransitionType(json::getString(layer, "HorizontalOffsetTransition"));
                    layerData.verticalTransition =
                        getTransitionType(json::getString(layer, "VerticalOffsetTransition"));
                    layerData.scaleTransition =
                        getTransitionType(json::getString(layer, "ScaleTransition"));
                } else {
                    layerData.horizontalTransition = previous.horizontalTransition;
                    layerData.verticalTransition = previous.verticalTransition;
                    layerData.scaleTransition = previous.scaleTransition;
                }
                // Remembered before the insertion, so a layer dropped for its repeated number
                // still passes on its transitions.
                previous = layerData;
                keyPointData.layers.emplace(layerData.number, layerData);
            }
            eventData.keyPoints.emplace(keyPointData.number, std::move(keyPointData));
        }
        eventsParallax_.emplace(json::getString(event, "Name"), std::move(eventData));
    }
}

const ParallaxData::EventParallaxData* ParallaxData::getEventParallax(
    const std::string& name) const {
    const auto found = eventsParallax_.find(name);
    // The pointer refers to the map's own entry, which stays in place when further events are
    // added.
    return found == eventsParallax_.end() ? nullptr : &found->second;
}
