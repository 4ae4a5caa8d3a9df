/*
 * Declares the interface through which the game sets up analytics and starts a session; the
 * configuration string may be omitted.
 */
#pragma once

#include <string>

#include "services/common/ServiceInstance.h"

namespace plugins {

// The analytics plug-in.
class AnalyticsPlugin : public services::ServiceInstance<AnalyticsPlugin> {
public:
    virtual ~AnalyticsPlugin() = default;
    virtual void init(const std::string& configuration = "") = 0;
    virtual void startSession() = 0;
};

}  // namespace plugins
