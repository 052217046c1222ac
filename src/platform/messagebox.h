// Modal message boxes (the window system's own); when none can be shown the
// text goes to standard error instead.
#pragma once

#include <functional>
#include <string>

enum class BoxIcon { Exclamation, Error, Information };

enum class BoxResult { Ok, Cancel, Failed };

namespace platform {
// One OK button.
BoxResult ShowMessageBox(const char* text, const char* caption, BoxIcon icon);
// One OK button, and nothing on standard error when no box can be shown:
// for a text the caller has already put there.
BoxResult ShowMessageBoxOnly(const char* text, const char* caption, BoxIcon icon);
// OK and Cancel buttons.
BoxResult ShowOkCancelBox(const char* text, const char* caption, BoxIcon icon);

// Test seam: when set, boxes are recorded here instead of shown.
using BoxObserver = std::function<BoxResult(const std::string& text, const std::string& caption)>;
void SetMessageBoxObserver(BoxObserver observer);
}  // namespace platform
