#include "core/content_errors.h"

#include <cstring>

#include "core/log.h"

namespace {
std::vector<std::string> gLines;
}  // namespace

void NoteUnreadableContent(const char* path, int error) {
    std::string line = "Can't read ";
    line += path ? path : "(no name)";
    line += ": ";
    line += std::strerror(error);
    LogMessage("%s\n", line.c_str());
    gLines.push_back(std::move(line));
}

const std::vector<std::string>& UnreadableContent() { return gLines; }

std::string UnreadableContentSummary(size_t shown) {
    std::string text;
    for (size_t i = 0; i < gLines.size() && i < shown; ++i) text += gLines[i] + "\n";
    if (gLines.size() > shown) text += "... and " + std::to_string(gLines.size() - shown) + " more (see the log)\n";
    return text;
}

void ClearUnreadableContent() { gLines.clear(); }
