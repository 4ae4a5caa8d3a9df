#pragma once

#include <map>
#include <string>

#include "game/data/JsonReader.h"

// An insect as the collection shows it.
struct InsectDescription {
    std::string name;         // in the current language
    std::string description;  // in the current language
    int openLevel = 0;
};

// "Descriptions.data": the insects' descriptions by insect key.
class DataDescriptions {
public:
    // Reads "Descriptions.data"; false when it cannot be read (the record stays empty).
    bool preload();
    // A repeated key keeps the first.
    void readDocument(const json::Value& document, bool english);

    const std::map<std::string, InsectDescription>& getDescriptions() const {
        return descriptions_;
    }
    // Null for an insect without a description.
    const InsectDescription* getDescription(const std::string& insect) const;

private:
    std::map<std::string, InsectDescription> descriptions_;
};
