#pragma once
// A throwaway content folder for one test: the real layers.json, a build order and scene files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zh::testing {

class ContentFolder {
public:
    ContentFolder() {
        static int made = 0;
        path_ = std::filesystem::path(ZH_BINARY_DIR) / "test-content" /
                ("folder-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "scenes");
        std::filesystem::create_directories(path_ / "shared");
        std::filesystem::copy_file(std::filesystem::path(ZH_SOURCE_DIR) / "content" / "layers.json", path_ / "layers.json");
    }
    ~ContentFolder() { std::filesystem::remove_all(path_); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }
    // One scene per (name, file) pair, in order.
    void writeBuildOrder(const std::vector<std::pair<std::string, std::string>>& scenes) const {
        std::string text = "{\"scenes\": [";
        for (std::size_t i = 0; i < scenes.size(); ++i)
            text += (i ? ", " : "") + std::string("{\"name\": \"") + scenes[i].first + "\", \"file\": \"" +
                    scenes[i].second + "\"}";
        write("build_order.json", text + "]}");
    }
    // The path a message shows for a scene file of this folder.
    std::string scenePath(const std::string& file) const { return (path_ / "scenes" / file).string(); }
    std::string sharedPath(const std::string& file) const { return (path_ / "shared" / file).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zh::testing
