// Content files that could not be read at start-up, each named with the
// system's reason, so a broken install says what is missing instead of
// only failing.
#pragma once

#include <string>
#include <vector>

// Logs "Can't read <path>: <reason>" and keeps the line for the failure
// message. `error` is the errno of the failed open or read. A file named
// twice with the same reason (a sound used by two slots) is noted once.
void NoteUnreadableContent(const char* path, int error);
// The same with the reason in words (a file that opens but does not decode).
void NoteUnreadableContent(const char* path, const std::string& reason);
// The lines noted so far, oldest first.
const std::vector<std::string>& UnreadableContent();
// A short summary for a message box: the first few lines and a count of the rest.
std::string UnreadableContentSummary(size_t shown = 5);
void ClearUnreadableContent();

// How a fatal start-up error reaches the player besides the log and
// standard error: a message box, installed by the application once it can
// show one. Without it (tools, tests, fuzzers) nothing more is shown.
using FatalMessageShower = void (*)(const std::string& text);
void SetFatalMessageShower(FatalMessageShower shower);
// Shows `text` through the installed shower, if any.
void ShowFatalMessage(const std::string& text);

// A content file the game cannot start without: the line above goes to the
// log and standard error, the box names the file and the reason, and the
// process ends with status 1.
[[noreturn]] void FatalContentError(const std::string& path, const std::string& reason);
