// Content files that could not be read at start-up, each named with the
// system's reason, so a broken install says what is missing instead of
// only failing.
#pragma once

#include <string>
#include <vector>

// Logs "Can't read <path>: <reason>" and keeps the line for the failure
// message. `error` is the errno of the failed open or read.
void NoteUnreadableContent(const char* path, int error);
// The lines noted so far, oldest first.
const std::vector<std::string>& UnreadableContent();
// A short summary for a message box: the first few lines and a count of the rest.
std::string UnreadableContentSummary(size_t shown = 5);
void ClearUnreadableContent();
