#pragma once
// A POSIX file descriptor that is closed when it goes out of scope (a negative one is left alone).
#include <unistd.h>

namespace zh {

struct FileDescriptor {
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }

    int fd;
};

}  // namespace zh
