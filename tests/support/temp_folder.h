#pragma once
// A fresh, empty data folder for one test, removed afterwards, and whole-file reads, writes and
// random damage for tests that damage files on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// One random damage of `whole`, as the probes of kept files make it: every fourth round a cut at
// a random length, else one flipped bit.
inline std::string flippedOrCut(const std::string& whole, int round, std::mt19937& random) {
    std::string bytes = whole;
    if (round % 4 == 3) {
        bytes.resize(random() % whole.size());
    } else {
        std::size_t at = random() % bytes.size();
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
    }
    return bytes;
}

// Empties `folder` (side files, marks and kept copies of an earlier round) and writes `files`
// (name, bytes) into it.
inline void onlyFiles(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : files) writeBytes(folder / name, bytes);
}

}  // namespace zh::testing_support
