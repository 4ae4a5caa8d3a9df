/*
 * Points the FileUtils singleton at a new folder for as long as one object lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/support/TestFolder.h"

// A fresh writable folder for one test, removed afterwards.
class BackendTestFolder {
public:
    BackendTestFolder() {
        // Starts from a new instance, so no path from an earlier test stays in use.
        ve::FileUtils::resetInstance();
        path_ = test_support::freshTestFolder();
        ve::FileUtils::getInstance()->setWritablePath(path_.string());
    }
    ~BackendTestFolder() {
        std::filesystem::remove_all(path_);
        ve::FileUtils::resetInstance();
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
