/*
 * Turns one parsed pattern document into records. FlyPattern reads the "Methods" array and then
 * "FlyZones"; a zone builds its own wait methods and transits, and a transit builds its list of
 * methods. Speeds and heights pass through StrToFloat and zone points through flyZonePoint, so the
 * records hold plain numbers and design units instead of the file's texts and percentages. The
 * finished maps end up behind pointers to const, which copies of a pattern share.
 */
#include "game/data/records/FlyPattern.h"

#include <sstream>
#include <utility>

#include "engine/base/Log.h"
#include "game/data/Settings.h"

FlyTransitMethodSettings::FlyTransitMethodSettings(const json::Value& value)
    : name(json::getString(value, "Name")),
      changeSpeed(StrToFloat(json::getString(value, "ChangeSpeed"))),
      changeSpeedMiddle(StrToFloat(json::getString(value, "ChangeSpeedMiddle"))),
      constSpeed(StrToFloat(json::getString(value, "ConstSpeed"))),
      heightOfMove(StrToFloat(json::getString(value, "HeightOfMove"))),
      sinPow(json::getInt(value, "SinPow")) {}

// The argument order differs from the member order: constSpeed comes before the two change speeds
// here. All of them are floats, so arguments passed in the wrong order still compile.
FlyTransitMethodSettings::FlyTransitMethodSettings(std::string name, float constSpeed,
                                                   float changeSpeed, float changeSpeedMiddle,
                                                   float heightOfMove, int sinPow)
    : name(std::move(name)),
      changeSpeed(changeSpeed),
      changeSpeedMiddle(changeSpeedMiddle),
      constSpeed(constSpeed),
      heightOfMove(heightOfMove),
      sinPow(sinPow) {}

// Takes the text by value because it is edited in place. "1.5*Speed" loses its last six characters
// and "1.5" is parsed; a bare "Speed" has no factor to cut out, so it is replaced by "1".
float FlyTransitMethodSettings::StrToFloat(std::string text) {
    static const std::string kSpeedSuffix = "*Speed";
    if (text.find(kSpeedSuffix) != std::string::npos) {
        text.erase(text.size() - kSpeedSuffix.size());
    } else if (text == "Speed") {
        text = "1";
    }
    std::istringstream stream(text);
    float number = 0.0f;
    // Extraction fails on empty text or text that does not start with a number, and the result is
    // then 0. Text after a leading number is ignored.
    if (!(stream >> number)) {
        return 0.0f;
    }
    return number;
}

FlyWaitMethod::FlyWaitMethod(const json::Value& value)
    : name(json::getString(value, "Name")), chance(json::getFloat(value, "Chance")) {}

FlyTransitMethod::FlyTransitMethod(const json::Value& value)
    : chance(json::getFloat(value, "Chance")), name(json::getString(value, "Name")) {}

FlyTransit::FlyTransit(const json::Value& value)
    : chance(json::getFloat(value, "Chance")),
      toZone(json::getInt(value, "ToZone")),
      arcFactor{json::getFloat(value, "ArcFactorMin"), json::getFloat(value, "ArcFactorMax")} {
    for (const auto& method : json::getArray(value, "Methods").GetArray()) {
        methods.emplace_back(method);
    }
}

// The vertical axis adds Settings::offsetY on top of the indent; the horizontal one has no such
// offset. With an indent of 100 and a width of 800, x = 25 gives 100 + 800 * 0.25 = 300. The point
// is computed once, while reading, and stored in that form.
DataPoint FlyZone::flyZonePoint(const json::Value& percentages) {
    const DataPoint percent = json::asPoint(percentages);
    return {Settings::FlyZoneHIndent + Settings::FlyZoneWidth * (percent.x / 100.0f),
            Settings::offsetY + Settings::FlyZoneVIndent +
                Settings::FlyZoneHeight * (percent.y / 100.0f)};
}

// ChanceWaiting is narrowed to 16 bits, so it has to stay within 0 to 65535; a larger number would
// wrap.
FlyZone::FlyZone(const json::Value& value)
    : zoneNumber(json::getInt(value, "ZoneNumber")),
      chanceAppear(json::getFloat(value, "ChanceAppear")),
      chanceWaiting(static_cast<uint16_t>(json::getUnsigned(value, "ChanceWaiting"))),
      origin(flyZonePoint(json::getArray(value, "Origin"))),
      destination(flyZonePoint(json::getArray(value, "Destination"))),
      debugColor(json::asColor4F(json::getArray(value, "DebugColor"))) {
    const json::Value& time = json::getArray(value, "FlyTime");
    flyTime = {json::asFloat(json::at(time, 0)), json::asFloat(json::at(time, 1))};
    for (const auto& method : json::getArray(value, "WaitMethods").GetArray()) {
        waitMethods.emplace_back(method);
    }
    for (const auto& transit : json::getArray(value, "Transits").GetArray()) {
        transits.emplace_back(transit);
    }
}

FlyPattern::FlyPattern(const json::Value& document) {
    const std::string patternName = json::getString(document, "Name");
    ve::Log::info("Data", "PRELOAD pattern %s - begin", patternName.c_str());
    Methods readMethods;
    const json::Value& methodsArray = json::getArray(document, "Methods");
    for (rapidjson::SizeType i = 0; i < methodsArray.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD pattern %s method %d - begin", patternName.c_str(),
                      static_cast<int>(i));
        FlyTransitMethodSettings method(methodsArray[i]);
        // The key is passed as an lvalue and copied into the map's pair before the record is moved
        // into it, so the name is still intact. When a name is repeated, the first method stays.
        readMethods.emplace(method.name, std::move(method));
        ve::Log::info("Data", "PRELOAD pattern %s method %d - end", patternName.c_str(),
                      static_cast<int>(i));
    }
    Zones readZones;
    const json::Value& zonesArray = json::getArray(document, "FlyZones");
    for (rapidjson::SizeType i = 0; i < zonesArray.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD pattern %s zone %d - begin", patternName.c_str(),
                      static_cast<int>(i));
        FlyZone zone(zonesArray[i]);
        // A repeated zone number also keeps the first zone.
        readZones.emplace(zone.zoneNumber, std::move(zone));
        ve::Log::info("Data", "PRELOAD pattern %s zone %d - end", patternName.c_str(),
                      static_cast<int>(i));
    }
    // The maps are filled as locals first, because they can't be changed through the pointers to
    // const once stored.
    name = std::make_shared<const std::string>(patternName);
    methods = std::make_shared<const Methods>(std::move(readMethods));
    zones = std::make_shared<const Zones>(std::move(readZones));
    ve::Log::info("Data", "PRELOAD pattern %s - end", patternName.c_str());
}
