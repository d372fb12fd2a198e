#pragma once
// Opening a checked file that the game keeps in its data folder (the save, the leaderboard). A
// damaged file is never replaced in place: it is renamed aside with its side files, then the
// newest good backup comes back or the file starts empty. Every new file is written under a
// temporary name, checked and renamed, so a crash at any moment leaves either the old files or
// complete new ones. A generation mark beside the file, which its -wal file cannot take back,
// shows when the -wal lost commits that had returned (a damaged -wal after a crash).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/checked_file.h"

namespace zh::storefile {

// Who a file is and how far it got: its random id and how many commits it holds (saves made, or
// scores kept), a number that only grows.
struct Identity {
    std::uint64_t storeId = 0;
    std::uint64_t generation = 0;
};

// One kind of kept file: where it lives and how it is judged and made.
struct KeptFile {
    std::filesystem::path file;    // <data folder>/save.db
    std::filesystem::path backup;  // <data folder>/save.backup.db
    std::filesystem::path mark;    // <data folder>/save.generation
    // Judges a file and reads who it is; on success the connection stays open on it.
    std::function<Verdict(const std::filesystem::path&, std::unique_ptr<sqlite::Connection>&, Identity&)> check;
    std::function<Verdict(const std::filesystem::path&)> createEmpty;  // a new empty file of the kind
};

struct OpenReport {
    enum class Outcome {
        fresh,                    // first run: no file and no backup, a new empty file
        opened,                   // the file passed its checks
        restored,                 // the file was damaged or missing; the backup came back
        startedFreshAfterDamage,  // the file was damaged and no good backup exists
        rolledBack,               // the file passed its checks but holds fewer commits than had returned
        unavailable,              // the folder or file cannot be used at all
    };
    Outcome outcome = Outcome::fresh;
    std::filesystem::path damagedFile;  // where the damaged file (or the -wal that lost commits) was kept
    std::filesystem::path backupFile;   // the backup that was restored; empty when none
    std::string problem;                // what the checks found, in plain words; empty when none
    std::string backupNote;             // why the backup did not come back; empty when it did
    Identity identity;                  // of the file that was opened
    std::uint64_t markedGeneration = 0; // rolledBack: the generation the mark says had returned
};

// Opens `kept` with the steps above. On success `connection` is open on the file in WAL mode with
// synchronous=FULL; on failure the outcome is unavailable and the verdict says why.
Verdict openKept(const KeptFile& kept, OpenReport& report, std::unique_ptr<sqlite::Connection>& connection);

// The generation mark: a 32-byte file with the id and the generation of the last commit that
// returned. It is written after the commit is durable, so on disk it is never ahead of the file.
class GenerationMark {
public:
    GenerationMark() = default;
    ~GenerationMark();
    GenerationMark(const GenerationMark&) = delete;
    GenerationMark& operator=(const GenerationMark&) = delete;

    // Opens (creating) the mark without following a link; false when it cannot be written.
    bool open(const std::filesystem::path& path);
    // Records a commit that returned; false when the write fails (the mark then only lags behind).
    bool write(Identity identity);
    // The identity in the mark at `path`; none when it is missing or unreadable.
    static bool read(const std::filesystem::path& path, Identity& identity);

private:
    int fd_ = -1;
};

}  // namespace zh::storefile
