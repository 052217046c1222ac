// A scratch folder that becomes the working directory for one test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class ScopedWorkDir {
public:
    ScopedWorkDir() {
        char pattern[] = "/tmp/tt_core_XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so the template has to be a
        // writable array.
        path_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    // Leaves the folder before deleting it; the error_code overloads report failures without
    // throwing.
    ~ScopedWorkDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path old_;
};
