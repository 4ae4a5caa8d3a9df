#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

// A fresh writable folder for one test, removed afterwards.
class BackendTestFolder {
public:
    BackendTestFolder() {
        ve::FileUtils::resetInstance();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("velmora-services-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                 "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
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
