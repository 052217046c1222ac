// Private scratch folders for tests: a fresh folder under the system's temp
// folder, removed with everything in it when the test is done, and a scoped
// change of the working folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fixtures {

class TempDir {
public:
    // The prefix names the folder for whoever finds one left by a crash.
    explicit TempDir(const std::string& prefix = "tt_test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        // Tests of one program run side by side under ctest: mkdtemp picks a
        // name no other run holds.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file (making its folders) and returns its full path.
    std::string Write(const std::string& name, const std::string& text) const {
        return WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string full = File(name);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return full;
    }

private:
    std::string path_;
};

// Changes the working folder for the lifetime of the object.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedChdir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    ScopedChdir(const ScopedChdir&) = delete;
    ScopedChdir& operator=(const ScopedChdir&) = delete;

private:
    std::filesystem::path old_;
};

// A scratch folder that is the working folder while the object lives: the
// game reads and writes its files relative to it.
class WorkDir : public TempDir {
public:
    explicit WorkDir(const std::string& prefix = "tt_test") : TempDir(prefix), cd_(Path()) {}

private:
    ScopedChdir cd_;
};

}  // namespace fixtures
