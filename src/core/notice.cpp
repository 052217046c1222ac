/*
 * Keeps one text, starts its clock when ScreenNoticeAt first finds it, and clears it when its time
 * is up.
 */
#include "core/notice.h"

namespace {
std::string gText;
bool gPosted = false;
bool gStarted = false;
uint32_t gStartMs = 0;
}  // namespace

void PostScreenNotice(const std::string& text) {
    if (gPosted) return;
    gPosted = true;
    gText = text;
}

const std::string& ScreenNoticeAt(uint32_t nowMs) {
    if (gText.empty()) return gText;
    if (!gStarted) {
        gStarted = true;
        gStartMs = nowMs;
    }
    // Unsigned subtraction survives a wrap of the tick count.
    if (nowMs - gStartMs > kNoticeShowMs) gText.clear();
    return gText;
}

void ResetScreenNotice() {
    gText.clear();
    gPosted = gStarted = false;
    gStartMs = 0;
}
