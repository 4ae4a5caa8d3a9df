/*
 * Reads JSON answers through typed getters and builds JSON objects for requests. A GSData pairs a
 * shared document with a raw pointer to one value inside it, and nested views share that document.
 * Its getters look the key up through member and give nothing for an absent key or a wrong type,
 * so rapidjson's own type assertions are not reached. GSRequestData owns its document and copies
 * keys, texts and nested objects into that document's allocator.
 */
#include "services/backend/GSData.h"

#include "services/backend/JsonText.h"

namespace backend {
namespace {

// Stands in wherever a view has no value of its own, so value_ is never null and the getters need
// no check for it. Being static, it needs no document to keep it alive.
const rapidjson::Value& sharedEmptyObject() {
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

}  // namespace

std::optional<int64_t> wholeNumberOf(const rapidjson::Value& value) {
    // Integers are taken directly because a double is exact only up to 2^53: 9007199254740993
    // would come back changed.
    if (value.IsInt64()) {
        return value.GetInt64();
    }
    // -2^63 and 2^63 are exact doubles; converting a double outside them is undefined.
    constexpr double kLimit = 9223372036854775808.0;
    // The upper bound is excluded because 2^63 is one more than the largest int64_t. So 3.9 gives
    // 3 and -3.9 gives -3, while an unsigned integer of 2^63 or more is not stored as a double and
    // gives nothing.
    if (value.IsDouble() && value.GetDouble() >= -kLimit && value.GetDouble() < kLimit) {
        return static_cast<int64_t>(value.GetDouble());
    }
    return std::nullopt;
}

GSData::GSData() : value_(&sharedEmptyObject()) {}

// The value must lie inside the document, or outlive the view by other means: only the document is
// kept alive here.
GSData::GSData(std::shared_ptr<const rapidjson::Document> document, const rapidjson::Value* value)
    : document_(std::move(document)), value_(value ? value : &sharedEmptyObject()) {}

GSData GSData::fromJSON(const std::string& text) {
    auto document = std::make_shared<rapidjson::Document>();
    document->Parse(text.c_str(), text.size());
    if (document->HasParseError()) {
        return GSData();
    }
    // Taken before the move, which leaves the local pointer null. A Document is itself a Value, so
    // this points at the root.
    const rapidjson::Value* root = document.get();
    return GSData(std::move(document), root);
}

std::string GSData::GetJSON() const {
    return toJSON(*value_);
}

bool GSData::IsObject() const {
    return value_->IsObject();
}

bool GSData::HasMember(const std::string& key) const {
    return member(key) != nullptr;
}

std::vector<std::string> GSData::GetMemberNames() const {
    std::vector<std::string> names;
    if (value_->IsObject()) {
        for (const auto& entry : value_->GetObject()) {
            // The length is passed so that a name containing a zero character is not cut short.
            names.emplace_back(entry.name.GetString(), entry.name.GetStringLength());
        }
    }
    return names;
}

const rapidjson::Value* GSData::member(const std::string& key) const {
    if (!value_->IsObject()) {
        return nullptr;
    }
    // The search is linear, and with a repeated name the first one is found.
    const auto found = value_->FindMember(key);
    return found == value_->MemberEnd() ? nullptr : &found->value;
}

std::optional<std::string> GSData::GetString(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    if (!value || !value->IsString()) {
        return std::nullopt;
    }
    return std::string(value->GetString(), value->GetStringLength());
}

std::optional<int64_t> GSData::GetLong(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    if (!value) {
        return std::nullopt;
    }
    return wholeNumberOf(*value);
}

std::optional<int> GSData::GetInt(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    // Stricter than GetLong: 2.0 and 3000000000 give nothing here, because IsInt takes only
    // integers that fit 32 bits, while GetLong returns 2 and 3000000000.
    if (!value || !value->IsInt()) {
        return std::nullopt;
    }
    return value->GetInt();
}

std::optional<double> GSData::GetDouble(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    // Integers are accepted as well, so 5 reads as 5.0; very large ones may be rounded.
    if (!value || !value->IsNumber()) {
        return std::nullopt;
    }
    return value->GetDouble();
}

std::optional<bool> GSData::GetBoolean(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    if (!value || !value->IsBool()) {
        return std::nullopt;
    }
    return value->GetBool();
}

std::optional<GSData> GSData::GetGSDataObject(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    if (!value || !value->IsObject()) {
        return std::nullopt;
    }
    // The nested view takes its own share of the document and may outlive this one.
    return GSData(document_, value);
}

std::optional<std::vector<GSData>> GSData::GetGSDataObjectList(const std::string& key) const {
    const rapidjson::Value* value = member(key);
    if (!value || !value->IsArray()) {
        return std::nullopt;
    }
    // An empty array gives an empty list, which callers can tell from the nothing returned for a
    // missing member.
    std::vector<GSData> list;
    for (const auto& element : value->GetArray()) {
        if (element.IsObject()) {
            list.emplace_back(document_, &element);
        }
    }
    return list;
}

GSRequestData::GSRequestData() {
    // A new rapidjson document is null, and looking up or adding members requires an object.
    document_.SetObject();
}

GSRequestData::GSRequestData(const GSRequestData& other) {
    document_.CopyFrom(other.document_, document_.GetAllocator());
}

GSRequestData& GSRequestData::operator=(const GSRequestData& other) {
    if (this != &other) {
        // The copy is built in a new document and swapped in, so the old values leave with their
        // own allocator. Copying in place would keep their memory in the pool.
        rapidjson::Document copy;
        copy.CopyFrom(other.document_, copy.GetAllocator());
        document_.Swap(copy);
    }
    return *this;
}

// Keeps one member per key: a second Add with the same key replaces the first value. The value
// must have been built with this document's allocator, since it is moved in and not copied.
void GSRequestData::set(const std::string& key, rapidjson::Value value) {
    auto& allocator = document_.GetAllocator();
    if (auto found = document_.FindMember(key); found != document_.MemberEnd()) {
        found->value = std::move(value);
        return;
    }
    document_.AddMember(rapidjson::Value(key, allocator), std::move(value), allocator);
}

GSRequestData& GSRequestData::AddNumber(const std::string& key, int64_t value) {
    set(key, rapidjson::Value(value));
    return *this;
}

GSRequestData& GSRequestData::AddString(const std::string& key, const std::string& value) {
    set(key, rapidjson::Value(value, document_.GetAllocator()));
    return *this;
}

GSRequestData& GSRequestData::AddObject(const std::string& key, const GSRequestData& value) {
    // A deep copy into this allocator, so the builder passed in may be changed or destroyed
    // afterwards.
    rapidjson::Value copy(value.document_, document_.GetAllocator());
    set(key, std::move(copy));
    return *this;
}

GSRequestData& GSRequestData::AddObjectList(const std::string& key,
                                            const std::vector<GSRequestData>& values) {
    rapidjson::Value list(rapidjson::kArrayType);
    for (const GSRequestData& value : values) {
        list.PushBack(rapidjson::Value(value.document_, document_.GetAllocator()),
                      document_.GetAllocator());
    }
    set(key, std::move(list));
    return *this;
}

std::string GSRequestData::GetJSON() const {
    return toJSON(document_);
}

}  // namespace backend
