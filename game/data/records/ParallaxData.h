#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/data/JsonReader.h"

// "Parallax.data": how the background planes move with the plant and on named events.
class ParallaxData {
public:
    enum class TransitionType { Linear = 1, Slowing = 2, Boost = 3 };

    // One layer at one key point. Offsets are in design units (the data gives fractions of the
    // design width and height); `scale` is the change of scale ("Scale" 1 is stored as 0).
    struct KeyPointLayerData {
        uint16_t number = 0;
        float horizontalOffset = 0.0f;
        float verticalOffset = 0.0f;
        float scale = 0.0f;
        TransitionType horizontalTransition = TransitionType::Slowing;
        TransitionType verticalTransition = TransitionType::Slowing;
        TransitionType scaleTransition = TransitionType::Slowing;
    };

    struct KeyPointData {
        uint16_t number = 0;
        uint16_t frameNumber = 0;  // the frame of the transition at which it is reached
        std::map<uint16_t, KeyPointLayerData> layers;
    };

    struct EventParallaxData {
        std::map<uint16_t, KeyPointData> keyPoints;
    };

    // Reads "Parallax.data"; false when it cannot be read (the record stays empty).
    bool preload();
    void readDocument(const json::Value& document);

    // "linear" 1, "slowing" 2, "boost" 3; any other text 2.
    static TransitionType getTransitionType(const std::string& name);

    const std::map<uint16_t, float>& getPhysicalParallax() const { return physicalParallax_; }
    const std::map<std::string, EventParallaxData>& getEventsParallax() const {
        return eventsParallax_;
    }
    // Null for an event the data does not name.
    const EventParallaxData* getEventParallax(const std::string& name) const;

private:
    std::map<uint16_t, float> physicalParallax_;
    std::map<std::string, EventParallaxData> eventsParallax_;
};
