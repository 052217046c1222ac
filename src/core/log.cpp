/*
 * Formats messages and appends them to a text file, with optional copies to standard error and an
 * observer. LogMessage and LogError differ only in the echo flag they pass to Log. The file part
 * needs a successful OpenLog first; until then LogText drops the text, while the other two outputs
 * still work.
 */
#include "core/log.h"

#include <sys/utsname.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

constinit LogFile gLog;

namespace {
std::function<void(const std::string&)> gObserver;
bool gDebugOutput = true;
bool gEcho = false;

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Kernel "a.b.c" release numbers; missing parts read as 0.
void KernelVersion(unsigned& major, unsigned& minor, unsigned& build) {
    // Zeroed first, as sscanf stops at the first mismatch: "6.8-rc1" gives 6, 8, 0.
    major = minor = build = 0;
    utsname u{};
    if (uname(&u) != 0) return;
    std::sscanf(u.release, "%u.%u.%u", &major, &minor, &build);
}
}  // namespace

void LogFile::OpenLog(const char* fileName) {
    {
        // The inner block closes the emptied file before LogText reopens it. A name of 256
        // characters or more is refused, and a refusal also drops any earlier log's name.
        FilePtr f(std::fopen(fileName, "wb"));
        if (!f || std::strlen(fileName) >= fileName_.size()) {
            Forget();
            return;
        }
    }
    std::snprintf(fileName_.data(), fileName_.size(), "%s", fileName);
    char line[1024];
    std::snprintf(line, sizeof line, "Log File: %s \n", fileName);
    LogText(line);

    std::time_t now = std::time(nullptr);
    std::tm tmNow{};
    localtime_r(&now, &tmNow);
    char date[16] = "00/00/00";
    char clock[16] = "00:00:00";
    std::strftime(date, sizeof date, "%m/%d/%y", &tmNow);
    std::strftime(clock, sizeof clock, "%H:%M:%S", &tmNow);
    std::snprintf(line, sizeof line, "Date: %s, Time: %s \n", date, clock);
    LogText(line);

    unsigned major, minor, build;
    KernelVersion(major, minor, build);
    LogText("\n");
    LogText("---OS Version Info---\n");
    // Only the low 16 bits of the third number are printed, so 65537 would show as 1.
    std::snprintf(line, sizeof line, "Version: %u.%u.%u\n", major, minor, build & 0xFFFFu);
    LogText(line);
    LogText("Additional info: -none-\n");
    // Not a Windows platform: the Part prints no platform line.
    LogText("---End OS Version Info---\n");
}

void LogFile::LogText(const char* text) const {
    if (fileName_[0] == '\0' || !text) return;
    FilePtr f(std::fopen(fileName_.data(), "ab"));
    if (!f) return;
    std::fputs(text, f.get());
}

namespace {
void Log(bool toStandardError, const char* format, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);  // cuts at 1023 characters
    gLog.LogText(buffer);
    if (toStandardError) DebugOutput(buffer);
    // Runs for LogError lines as well. An observer that logs unconditionally would call itself
    // without end.
    if (gObserver) gObserver(buffer);
}
}  // namespace

void LogMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log(gEcho, format, args);
    va_end(args);
}

void LogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Log(true, format, args);
    va_end(args);
}

void SetLogEcho(bool echo) { gEcho = echo; }

void SetLogObserver(std::function<void(const std::string&)> observer) { gObserver = std::move(observer); }

void DebugOutput(const char* text) {
    // This switch also silences LogError and the echo.
    if (gDebugOutput && text) std::fputs(text, stderr);
}

void SetDebugOutputEnabled(bool enabled) { gDebugOutput = enabled; }
