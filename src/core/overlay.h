// The 2D layer's pixel space: texts and pictures placed in pixels are laid
// out in it, and the orthographic projection over it stretches it across
// the whole window. From 640 x 480 up to 768 pixels high it is the window
// itself, pixel for pixel; a taller window gets a space 768 high with the
// window's aspect ratio, so the overlay reads there as it does on a
// 1024 x 768 screen instead of shrinking; a window narrower than 640 or lower
// than 480 gets a space of its shape at least 640 x 480, scaled down, so the
// labels laid out for that size keep apart.
#pragma once

struct OverlaySpace {
    int width = 0;
    int height = 0;
    friend bool operator==(const OverlaySpace&, const OverlaySpace&) = default;
};

inline constexpr int kOverlayTallest = 768;
inline constexpr int kOverlayNarrowest = 640;
inline constexpr int kOverlayLowest = 480;

OverlaySpace OverlaySpaceFor(int windowWidth, int windowHeight);
// For the current window size.
OverlaySpace CurrentOverlaySpace();
