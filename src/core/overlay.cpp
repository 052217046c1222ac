#include "core/overlay.h"

#include <cstdint>

#include "core/state.h"

OverlaySpace OverlaySpaceFor(int windowWidth, int windowHeight) {
    if (windowHeight <= kOverlayTallest) return {windowWidth, windowHeight};
    // Rounded to the nearest pixel; 64 bits, as a wide window times 768 may
    // not fit 32.
    const int64_t w = static_cast<int64_t>(windowWidth) * kOverlayTallest;
    const int64_t width = (w + windowHeight / 2) / windowHeight;
    return {static_cast<int>(width), kOverlayTallest};
}

OverlaySpace CurrentOverlaySpace() { return OverlaySpaceFor(windowWidth, windowHeight); }
