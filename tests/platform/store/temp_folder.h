/*
 * Gives a test its own directory: the constructor builds a name from process id, running count and
 * test name, clears whatever stands there and creates the folder, and the destructor deletes it.
 * The two helpers read and write whole files as raw bytes.
 */
#pragma once
// A fresh data folder per test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zh::testing_store {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        static std::atomic<int> count{0};
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zh-store-") + std::to_string(::getpid()) + "-" + std::to_string(count++) +
                           "-" + (test ? test->name() : "x");
        // A parameterised test's name holds slashes, which would turn this one folder name into
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // With the error_code form a failed removal is ignored instead of throwing out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zh::testing_store
