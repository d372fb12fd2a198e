#pragma once
// A fresh, empty data folder for one test, removed afterwards, and whole-file reads and writes for
// tests that damage files on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zh::testing_support {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The process id keeps two builds running the same test apart, the count two folders of
        // one test.
        static std::atomic<int> count{0};
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "zh-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + "-" +
                           (test ? std::string(test->test_suite_name()) + "-" + test->name() : "x");
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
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

}  // namespace zh::testing_support
