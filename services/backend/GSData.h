#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// A JSON number as a whole 64-bit number: integers as they are, other numbers truncated towards
// zero; nothing for a value that is not a number or does not fit (such as 1e300 from a bad answer).
std::optional<int64_t> wholeNumberOf(const rapidjson::Value& value);

// A read-only view of one JSON value of an answer. Copies share the answer's document, so a view
// stays valid for as long as any copy lives.
class GSData {
public:
    GSData();
    GSData(std::shared_ptr<const rapidjson::Document> document, const rapidjson::Value* value);
    // Parses JSON text; text that is not JSON gives an empty object.
    static GSData fromJSON(const std::string& text);

    // The value as JSON text.
    std::string GetJSON() const;
    bool IsObject() const;
    bool HasMember(const std::string& key) const;
    std::vector<std::string> GetMemberNames() const;

    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<int64_t> GetLong(const std::string& key) const;
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<double> GetDouble(const std::string& key) const;
    std::optional<bool> GetBoolean(const std::string& key) const;
    std::optional<GSData> GetGSDataObject(const std::string& key) const;
    // The member's array of objects; elements that are not objects are left out.
    std::optional<std::vector<GSData>> GetGSDataObjectList(const std::string& key) const;

    const rapidjson::Value& GetValue() const { return *value_; }

private:
    const rapidjson::Value* member(const std::string& key) const;

    std::shared_ptr<const rapidjson::Document> document_;
    const rapidjson::Value* value_;
};

// The builder of a request's structured attribute (an object of numbers, texts, objects and
// lists of objects).
class GSRequestData {
public:
    GSRequestData();
    GSRequestData(const GSRequestData& other);
    GSRequestData& operator=(const GSRequestData& other);

    GSRequestData& AddNumber(const std::string& key, int64_t value);
    GSRequestData& AddString(const std::string& key, const std::string& value);
    GSRequestData& AddObject(const std::string& key, const GSRequestData& value);
    GSRequestData& AddObjectList(const std::string& key, const std::vector<GSRequestData>& values);

    std::string GetJSON() const;
    const rapidjson::Document& document() const { return document_; }

private:
    void set(const std::string& key, rapidjson::Value value);

    rapidjson::Document document_;
};

}  // namespace backend
