/*
 * Fills the JSON body of a request and hands it to a client. The plain setters go through
 * setMember, so a field set twice holds the last value, while event attributes go into a nested
 * object. Sending leaves the body as it is, so the same request can be sent again.
 */
#include "services/backend/GSRequest.h"

#include "engine/base/Log.h"
#include "services/backend/JsonText.h"

namespace backend {

GSRequest::GSRequest(const char* requestClass, GS* client) : client_(client) {
    body_.SetObject();
    setString("@class", requestClass);
}

std::string GSRequest::GetJSONString() const {
    return toJSON(body_);
}

// The object must be body_ or a value inside it, because keys are allocated from body_'s
// allocator.
void GSRequest::setMember(rapidjson::Value& object, const char* key, rapidjson::Value value) {
    auto& allocator = body_.GetAllocator();
    if (auto found = object.FindMember(key); found != object.MemberEnd()) {
        found->value = std::move(value);
        return;
    }
    object.AddMember(rapidjson::Value(key, allocator), std::move(value), allocator);
}

void GSRequest::setString(const char* key, const std::string& value) {
    setMember(body_, key, rapidjson::Value(value, body_.GetAllocator()));
}

void GSRequest::setBool(const char* key, bool value) {
    setMember(body_, key, rapidjson::Value(value));
}

void GSRequest::setInt(const char* key, int64_t value) {
    setMember(body_, key, rapidjson::Value(value));
}

void GSRequest::setStringList(const char* key, const std::vector<std::string>& values) {
    rapidjson::Value list(rapidjson::kArrayType);
    for (const std::string& value : values) {
        list.PushBack(rapidjson::Value(value, body_.GetAllocator()), body_.GetAllocator());
    }
    setMember(body_, key, std::move(list));
}

rapidjson::Value& GSRequest::scriptData(const char* key) {
    // A member that is not an object is replaced by an empty one, so the returned reference can
    // take members.
    if (!body_.HasMember(key) || !body_[key].IsObject()) {
        setMember(body_, key, rapidjson::Value(rapidjson::kObjectType));
    }
    return body_[key];
}

void GSRequest::sendWithHandler(float timeoutSeconds, GS::AnswerHandler handler) {
    // The shared client is looked up at each send, so a request may be built before that client
    // exists.
    GS* client = client_ ? client_ : GS::getInstance();
    if (!client) {
        ve::Log::error("backend", "No backend client: %s not sent", body_["@class"].GetString());
        // Without a client the handler is dropped uncalled, so neither callback runs.
        return;
    }
    client->Send(body_, durable_, timeoutSeconds, std::move(handler));
}

void LogEventRequest::SetEventAttribute(const std::string& name, int64_t value) {
    rapidjson::Value& attributes = scriptData("attributes");
    // Removing first keeps the name single, since AddMember does not check for duplicates.
    attributes.RemoveMember(name);
    attributes.AddMember(rapidjson::Value(name, body_.GetAllocator()), rapidjson::Value(value),
                         body_.GetAllocator());
}

void LogEventRequest::SetEventAttribute(const std::string& name, const GSRequestData& value) {
    rapidjson::Value& attributes = scriptData("attributes");
    attributes.RemoveMember(name);
    // The attribute is deep-copied into the body, so the builder need not live until the request
    // is sent.
    attributes.AddMember(rapidjson::Value(name, body_.GetAllocator()),
                         rapidjson::Value(value.document(), body_.GetAllocator()),
                         body_.GetAllocator());
}

}  // namespace backend
