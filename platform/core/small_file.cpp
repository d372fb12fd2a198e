#include "platform/core/small_file.h"

#include <fcntl.h>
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

}  // namespace

bool readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = fmt::format("{}: {}", path.string(), why);
        return false;
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return fail(fmt::format("cannot be read: {}", std::strerror(errno)));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(fmt::format("cannot be read: {}", std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) return fail(fmt::format("not a regular file ({})", kindOf(info.st_mode)));
    const std::string tooLarge = fmt::format("larger than the limit of {}", sizeText(maxBytes));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLarge);
    // One byte past the size seen, so that the end shows without a second pass and a file that
    // grows meanwhile still cannot slip past the cap.
    bytes.assign(static_cast<std::size_t>(info.st_size) + 1, '\0');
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

}  // namespace zh
