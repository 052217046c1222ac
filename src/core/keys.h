// The keys the game reads, one row each with both codes it arrives by: `vk`
// in the window's key messages (a virtual-key code, the index into keyDown)
// and `dik` in the polled keyboard snapshot (a physical key code, the index
// into keyState). The platform layer translates the host's keys into both.
#pragma once

struct KeyCode {
    int vk;
    int dik;
};

namespace key {
constexpr KeyCode Return{0x0D, 0x1C};
constexpr KeyCode Escape{0x1B, 0x01};
constexpr KeyCode Space{0x20, 0x39};
constexpr KeyCode Left{0x25, 0xCB};
constexpr KeyCode Up{0x26, 0xC8};
constexpr KeyCode Right{0x27, 0xCD};
constexpr KeyCode Down{0x28, 0xD0};
constexpr KeyCode F1{0x70, 0x3B};
constexpr KeyCode A{'A', 0x1E};
constexpr KeyCode B{'B', 0x30};
constexpr KeyCode D{'D', 0x20};
constexpr KeyCode G{'G', 0x22};
constexpr KeyCode H{'H', 0x23};
constexpr KeyCode S{'S', 0x1F};
constexpr KeyCode W{'W', 0x11};
constexpr KeyCode X{'X', 0x2D};
}  // namespace key
