// The plain-text log "ZOrizoro.wri": every line is appended and the file
// closed again at once, so the log survives a crash.
#pragma once

#include <array>
#include <functional>
#include <string>

// Constant-initialised (no constructor code), so a static initialiser in
// another file may open the log before this file's own initialisers run.
class LogFile {
public:
    constexpr LogFile() = default;
    // Creates (truncates) the file and writes the start-up block.
    void OpenLog(const char* fileName);
    // Appends text unchanged to the file only.
    void LogText(const char* text) const;
    const char* FileName() const { return fileName_.data(); }
    void Forget() { fileName_[0] = '\0'; }

private:
    std::array<char, 256> fileName_{};
};

extern LogFile gLog;

// printf-style line to the log file; echoed to standard error only when the
// log echo is on (--verbose).
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A warning or an error: to the log file and always to standard error.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether every LogMessage line is echoed to standard error too (off by default).
void SetLogEcho(bool echo);

// Test seam: when set, every formatted LogMessage line is also handed here.
void SetLogObserver(std::function<void(const std::string&)> observer);

// Standard error (the debugger output's stand-in); silenced in tests if wanted.
void DebugOutput(const char* text);
void SetDebugOutputEnabled(bool enabled);
