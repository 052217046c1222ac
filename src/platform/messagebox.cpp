/*
 * Shows modal boxes through SDL, or hands them to an observer. The three public functions differ
 * only in the flags they pass to Show, which makes the one SDL call and turns its outcome into a
 * BoxResult.
 */
#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>

namespace {
// Empty by default; setting an empty function brings the real boxes back.
platform::BoxObserver gObserver;

Uint32 IconFlags(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Error:
        return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::Information:
        return SDL_MESSAGEBOX_INFORMATION;
    case BoxIcon::Exclamation:
        return SDL_MESSAGEBOX_WARNING;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

// An observer's answer is returned as it is, and it sees neither the icon nor the buttons. Null
// strings become empty ones for it, as std::string cannot be built from null.
BoxResult Show(const char* text, const char* caption, BoxIcon icon, bool withCancel, bool fallBack = true) {
    if (gObserver) return gObserver(text ? text : "", caption ? caption : "");
    // OK comes first so that a count of 1 leaves Cancel out. The ids 1 and 0 are what SDL writes
    // to `pressed`.
    SDL_MessageBoxButtonData buttons[2] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
    };
    SDL_MessageBoxData data{};
    data.flags = IconFlags(icon);
    data.title = caption;
    data.message = text;
    data.numbuttons = withCancel ? 2 : 1;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        if (fallBack) std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        return BoxResult::Failed;
    }
    return pressed == 0 ? BoxResult::Cancel : BoxResult::Ok;
}
}  // namespace

namespace platform {
BoxResult ShowMessageBox(const char* text, const char* caption, BoxIcon icon) {
    return Show(text, caption, icon, false);
}
BoxResult ShowMessageBoxOnly(const char* text, const char* caption, BoxIcon icon) {
    return Show(text, caption, icon, false, false);
}
BoxResult ShowOkCancelBox(const char* text, const char* caption, BoxIcon icon) {
    return Show(text, caption, icon, true);
}
void SetMessageBoxObserver(BoxObserver observer) { gObserver = std::move(observer); }
}  // namespace platform
