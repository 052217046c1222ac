/*
 * Collects one line per content file that could not be read, logging each as it is noted, and
 * later serves them as a list or short summary. The list and the message hook are shared by the
 * whole process.
 */
#include "core/content_errors.h"

#include <algorithm>
#include <cstring>

#include "core/gamedata.h"
#include "core/log.h"

namespace {
std::vector<std::string> gLines;
FatalMessageShower gShower = nullptr;
}  // namespace

void NoteUnreadableContent(const char* path, const std::string& reason) {
    std::string line = "Can't read ";
    line += path ? path : "(no name)";
    line += ": ";
    line += reason;
    // Compares the whole line, so the same path with a different reason is kept. A repeat is not
    // logged either.
    if (std::find(gLines.begin(), gLines.end(), line) != gLines.end()) return;
    LogError("%s\n", line.c_str());
    gLines.push_back(std::move(line));
}

void NoteUnreadableContent(const char* path, int error) {
    NoteUnreadableContent(path, std::string(std::strerror(error)));
}

const std::vector<std::string>& UnreadableContent() { return gLines; }

std::string UnreadableContentSummary(size_t shown) {
    std::string text;
    for (size_t i = 0; i < gLines.size() && i < shown; ++i) text += gLines[i] + "\n";
    // With seven lines and shown at 5, this adds "... and 2 more".
    if (gLines.size() > shown) text += "... and " + std::to_string(gLines.size() - shown) + " more (see the log)\n";
    return text;
}

void ClearUnreadableContent() { gLines.clear(); }

void SetFatalMessageShower(FatalMessageShower shower) { gShower = shower; }

void ShowFatalMessage(const std::string& text) {
    if (gShower) gShower(text);
}

void FatalContentError(const std::string& path, const std::string& reason) {
    // Logged (and so on standard error) even when the same line was noted
    // before: this is the line the log ends with.
    const std::string line = "Can't read " + path + ": " + reason;
    if (std::find(gLines.begin(), gLines.end(), line) == gLines.end()) {
        gLines.push_back(line);
    }
    LogError("%s\n", line.c_str());
    // The message must come before FatalExit, which does not return.
    ShowFatalMessage(line + "\nThe game's content is incomplete.");
    FatalExit(1);
}
