#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/records/DataTypes.h"

// How an insect moves along one transit: speeds and the height of its arc, as multiples of the
// insect's own speed.
struct FlyTransitMethodSettings {
    FlyTransitMethodSettings() = default;
    explicit FlyTransitMethodSettings(const json::Value& value);
    FlyTransitMethodSettings(std::string name, float constSpeed, float changeSpeed,
                             float changeSpeedMiddle, float heightOfMove, int sinPow);

    // "1.5*Speed" gives 1.5, "Speed" gives 1, "0.25" gives 0.25; anything else 0.
    static float StrToFloat(std::string text);

    std::string name;
    float changeSpeed = 0.0f;
    float changeSpeedMiddle = 0.0f;
    float constSpeed = 0.0f;
    float heightOfMove = 0.0f;
    int sinPow = 0;
};

struct FlyWaitMethod {
    FlyWaitMethod() = default;
    explicit FlyWaitMethod(const json::Value& value);

    std::string name;
    float chance = 0.0f;
};

struct FlyTransitMethod {
    FlyTransitMethod() = default;
    explicit FlyTransitMethod(const json::Value& value);

    float chance = 0.0f;
    std::string name;  // a method of the pattern's "Methods"
};

struct FlyTransit {
    FlyTransit() = default;
    explicit FlyTransit(const json::Value& value);

    float chance = 0.0f;
    int toZone = 0;
    std::vector<FlyTransitMethod> methods;
    Interval arcFactor;
};

// One zone of a pattern. Points are in design units: the file gives percentages of the fly zone.
struct FlyZone {
    FlyZone() = default;
    explicit FlyZone(const json::Value& value);

    // A point [x %, y %] of the fly zone in design units.
    static DataPoint flyZonePoint(const json::Value& percentages);

    int zoneNumber = 0;
    float chanceAppear = 0.0f;
    uint16_t chanceWaiting = 0;
    Interval flyTime;
    DataPoint origin;
    DataPoint destination;
    DataColor4F debugColor;
    std::vector<FlyWaitMethod> waitMethods;
    std::vector<FlyTransit> transits;
};

// One pattern file. The name and both maps are cells shared by every copy.
struct FlyPattern {
    using Methods = std::map<std::string, FlyTransitMethodSettings>;
    using Zones = std::map<int, FlyZone>;

    FlyPattern() = default;
    explicit FlyPattern(const json::Value& document);

    std::shared_ptr<const std::string> name = std::make_shared<const std::string>();
    std::shared_ptr<const Methods> methods = std::make_shared<const Methods>();
    std::shared_ptr<const Zones> zones = std::make_shared<const Zones>();
};
