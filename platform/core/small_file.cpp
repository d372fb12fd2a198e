#include "platform/core/small_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/file_descriptor.h"

namespace zh {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string sizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

std::string tooLargeText(std::size_t maxBytes) { return fmt::format("larger than the limit of {}", sizeText(maxBytes)); }

// Opens `path` for reading if it is a regular file of at most `maxBytes`, whose size it sets;
// otherwise a negative descriptor and the reason in `why`.
int openSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::size_t& size, std::string& why) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) why = fmt::format("cannot be read: {}", std::strerror(errno));
    else if (!S_ISREG(info.st_mode)) why = fmt::format("not a regular file ({})", kindOf(info.st_mode));
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) why = tooLargeText(maxBytes);
    else {
        size = static_cast<std::size_t>(info.st_size);
        int fd = file.fd;
        file.fd = -1;
        return fd;
    }
    return -1;
}

}  // namespace

bool readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = fmt::format("{}: {}", path.string(), why);
        return false;
    };
    std::size_t size = 0;
    std::string why;
    FileDescriptor file{openSmallFile(path, maxBytes, size, why)};
    if (file.fd < 0) return fail(why);
    const std::string tooLarge = tooLargeText(maxBytes);
    // One byte past the size seen, so that the end shows without a second pass and a file that
    // grows meanwhile still cannot slip past the cap.
    bytes.assign(size + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) return fail(tooLarge);
            bytes.resize(std::min(maxBytes + 1, got + (64u << 10)));
        }
        ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(fmt::format("cannot be read: {}", std::strerror(errno)));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return fail(tooLarge);
    bytes.resize(got);
    return true;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<void*>(data_), size_);
}

std::shared_ptr<const MappedFile> mapSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
    std::size_t size = 0;
    std::string why;
    FileDescriptor file{openSmallFile(path, maxBytes, size, why)};
    if (file.fd >= 0) {
        if (size == 0) return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));  // nothing to map
        // The mapping outlives the descriptor.
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (data != MAP_FAILED) return std::shared_ptr<const MappedFile>(new MappedFile(data, size));
        why = fmt::format("cannot be read: {}", std::strerror(errno));
    }
    error = fmt::format("{}: {}", path.string(), why);
    return nullptr;
}

}  // namespace zh
