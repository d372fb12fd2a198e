// The data folder's settings file: read when it is a small regular file of known settings, else
// ignored with the reason, never blocking on a FIFO or reading a device without end.
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace zh::app {
namespace {

namespace fs = std::filesystem;
using testing_support::writeBytes;

TEST(SettingsFile, OnlyASmallFileOfKnownSettingsIsUsed) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* services;  // what is used
        const char* problem;   // what is reported; empty: nothing
    };
    const Case cases[] = {
        {"absent", [](const fs::path&) {}, "", ""},
        {"an address", [](const fs::path& f) { writeBytes(f, R"({"services": "http://127.0.0.1:8080"})"); },
         "http://127.0.0.1:8080", ""},
        {"an unknown setting", [](const fs::path& f) { writeBytes(f, R"({"servces": "http://x:1"})"); }, "",
         "unknown setting 'servces'"},
        {"a key given twice", [](const fs::path& f) { writeBytes(f, R"({"services": "http://a:1", "services": "http://b:2"})"); },
         "", "duplicate key 'services'"},
        {"not an address", [](const fs::path& f) { writeBytes(f, R"({"services": "ftp://x"})"); }, "",
         "\"services\" must be an address"},
        {"not JSON", [](const fs::path& f) { writeBytes(f, "services = x"); }, "", "settings.json: "},
        {"too large", [](const fs::path& f) { writeBytes(f, std::string(maxSettingsBytes + 1, ' ')); }, "",
         "larger than the limit of 64 KiB"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "", "not a regular file (a FIFO)"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "",
         "not a regular file (a device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder data;
        c.make(data / SettingsFile::fileName);
        SettingsFile settings = readSettingsFile(data.path);
        EXPECT_EQ(settings.services, c.services);
        if (*c.problem) {
            EXPECT_NE(settings.problem.find(c.problem), std::string::npos) << settings.problem;
        } else {
            EXPECT_EQ(settings.problem, "");
        }
    }
}

}  // namespace
}  // namespace zh::app
