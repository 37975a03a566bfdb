#pragma once

#include <filesystem>

// A new folder under the working folder, so on its disk and not in /tmp, which may be memory;
// removed with all it holds.
class DiskFolder {
public:
    DiskFolder();
    ~DiskFolder();
    DiskFolder(const DiskFolder&) = delete;
    DiskFolder& operator=(const DiskFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
