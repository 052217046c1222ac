#include "core/overlay.h"

#include <cstdint>

#include "core/state.h"

OverlaySpace OverlaySpaceFor(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {windowWidth, windowHeight};
    if (windowWidth < kOverlayNarrowest || windowHeight < kOverlayLowest) {
        // The smaller window's scale up to at least 640 x 480, same both ways.
        const int64_t w = windowWidth, h = windowHeight;
        if (w * kOverlayLowest >= h * kOverlayNarrowest)  // wider than 4:3: the height decides
            return {static_cast<int>((w * kOverlayLowest + h / 2) / h), kOverlayLowest};
        return {kOverlayNarrowest, static_cast<int>((h * kOverlayNarrowest + w / 2) / w)};
    }
    if (windowHeight <= kOverlayTallest) return {windowWidth, windowHeight};
    // Rounded to the nearest pixel; 64 bits, as a wide window times 768 may
    // not fit 32.
    const int64_t w = static_cast<int64_t>(windowWidth) * kOverlayTallest;
    const int64_t width = (w + windowHeight / 2) / windowHeight;
    return {static_cast<int>(width), kOverlayTallest};
}

OverlaySpace CurrentOverlaySpace() { return OverlaySpaceFor(windowWidth, windowHeight); }
