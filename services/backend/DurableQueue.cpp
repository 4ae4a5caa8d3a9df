/*
 * Holds the waiting requests in memory and mirrors them in one JSON file, which is read at
 * construction and rewritten whole by each add or removal that changes the list. In memory a
 * request's text and its account are separate; in the file the account is a member of the request,
 * so loading splits them and saving joins them again. The counter for new ids is stored beside the
 * requests.
 */
#include "services/backend/DurableQueue.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/backend/JsonFile.h"
#include "services/backend/JsonText.h"

namespace backend {
namespace {

constexpr const char* kTag = "backend";
// The member of a stored request that names its account; never sent.
constexpr const char* kAccount = "account";

}  // namespace

DurableQueue::DurableQueue(std::string filePath) : filePath_(std::move(filePath)) {
    load();
}

void DurableQueue::load() {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const auto text = files->getContents(filePath_);
    if (!text) {
        return;
    }
    rapidjson::Document document;
    // The order matters: rapidjson may only be asked for a member of an object, and for a number
    // or array once the type is known, so each check guards the next.
    const bool valid = ve::JsonDocumentReader::parse(*text, document) && document.IsObject() &&
                       document.HasMember("nextNumber") && document["nextNumber"].IsUint64() &&
                       document.HasMember("requests") && document["requests"].IsArray();
    if (!valid) {
        const std::string kept = JsonFile::keepCorrupt(filePath_);
        ve::Log::error(kTag, "Durable request queue %s is corrupt; kept as %s, queue empty",
                       filePath_.c_str(),
                       kept.empty() ? "nothing (it could not be moved)" : kept.c_str());
        return;
    }
    nextNumber_ = document["nextNumber"].GetUint64();
    for (auto& request : document["requests"].GetArray()) {
        if (!request.IsObject() || !request.HasMember("requestId") ||
            !request["requestId"].IsString()) {
            ve::Log::warning(kTag, "Durable request without an id dropped");
            continue;
        }
        std::string account;
        // The account is copied out before the member is removed, because removal invalidates the
        // iterator. A request without the member, or with one that is not a string, gets an empty
        // account.
        if (const auto found = request.FindMember(kAccount); found != request.MemberEnd()) {
            account = found->value.IsString() ? found->value.GetString() : "";
            request.RemoveMember(found);
        }
        entries_.push_back({request["requestId"].GetString(), toJSON(request), account});
    }
}

void DurableQueue::save() const {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value requests(rapidjson::kArrayType);
    for (const Entry& entry : entries_) {
        rapidjson::Document request(&allocator);
        ve::JsonDocumentReader::parse(entry.requestJson, request);
        // An empty account writes no member, which loads back as empty.
        if (!entry.account.empty() && request.IsObject()) {
            request.AddMember(rapidjson::StringRef(kAccount),
                              rapidjson::Value(entry.account, allocator), allocator);
        }
        requests.PushBack(rapidjson::Value(request, allocator), allocator);
    }
    // Saved even when no request is left, so numbers are not reused: after durable-1 and durable-2
    // are acknowledged the file holds 3 and an empty list.
    document.AddMember("nextNumber", rapidjson::Value(static_cast<uint64_t>(nextNumber_)),
                       allocator);
    document.AddMember("requests", requests, allocator);

    ve::FileUtils* files = ve::FileUtils::getInstance();
    files->createDirectory(std::filesystem::path(filePath_).parent_path().string());
    if (!JsonFile::write(document, filePath_)) {
        ve::Log::error(kTag, "Durable request queue could not be written to %s", filePath_.c_str());
    }
}

std::string DurableQueue::add(const std::string& requestJsonWithoutId, const std::string& account) {
    const std::string requestId = "durable-" + std::to_string(nextNumber_++);
    rapidjson::Document request;
    // Text that is not a JSON object is stored as an object with only the id, so the caller still
    // gets an id that is in the queue.
    if (!ve::JsonDocumentReader::parse(requestJsonWithoutId, request) || !request.IsObject()) {
        request.SetObject();
    }
    // AddMember does not replace a member of the same name, so an id already in the body has to go
    // first.
    request.RemoveMember("requestId");
    request.AddMember("requestId", rapidjson::Value(requestId, request.GetAllocator()),
                      request.GetAllocator());
    request.RemoveMember(kAccount);
    entries_.push_back({requestId, toJSON(request), account});
    save();
    return requestId;
}

void DurableQueue::remove(const std::string& requestId) {
    const auto removed = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.requestId == requestId;
    });
    // An unknown id changes nothing, so the file is not written.
    if (removed == entries_.end()) {
        return;
    }
    entries_.erase(removed, entries_.end());
    save();
}

bool DurableQueue::contains(const std::string& requestId) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.requestId == requestId; });
}

}  // namespace backend
