/*
 * Keeps one process-wide pointer to the application constructed last, without owning it.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace ve {
namespace {

Application* currentApplication = nullptr;

}  // namespace

Application::Application() {
    if (currentApplication != nullptr) {
        Log::error("Application", "a second application replaces the first");
    }
    currentApplication = this;
}

Application::~Application() {
    // An application that was already replaced must not clear the pointer to its successor.
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication;
}

}  // namespace ve
