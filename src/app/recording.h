// The file format of a recorded game: everything from outside that a run
// depends on, in the order the program took it, so a replay can give it back
// call for call.
//
// Layout (all numbers little-endian):
//   header   "TTREPLAY", u16 version, u16 flags (0), u32 rand seed,
//            u32 start tick, u8 data file present, u32 data file size,
//            the data file's bytes as start-up found them
//   events   a one-byte tag and its fields, see Tag and Event
//   end      'E', u32 frames, u32 events, u32 FNV-1a of every byte before
//            the 'E'; nothing may follow
// Every count and size is checked against what is left of the file and
// against its own limit; anything else is a corrupt file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/window.h"

namespace recording {

constexpr char kMagic[8] = {'T', 'T', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr uint16_t kVersion = 1;
// The game data file is a few hundred bytes; anything far larger is not one.
constexpr uint32_t kMaxDataFileBytes = 64 * 1024;

enum class Tag : uint8_t {
    Tick = 'T',         // the clock of the pass group that starts here
    Message = 'M',      // one window message, as the loop dispatched it
    Keyboard = 'K',     // one keyboard snapshot
    Mouse = 'P',        // one mouse snapshot
    SlotPlaying = 'S',  // one answer of the sound device: is a slot playing
    FrameDone = 'F',    // a frame was drawn and its after-frame sequence ran
    WindowSize = 'W',   // the size the window drew at, once before the first message
    End = 'E',
};

struct Event {
    Tag tag = Tag::FrameDone;
    uint32_t tick = 0;          // Tick
    platform::Message message;  // Message; WindowSize: its width and height
    bool ok = false;            // Keyboard, Mouse: the device answered
    uint32_t keyOffset = 0;     // Keyboard: its held keys in Recording::keyPool,
    uint16_t keyCount = 0;      //   as (key, value) pairs
    MouseStateRecord mouse;     // Mouse
    uint8_t slot = 0;           // SlotPlaying
    bool playing = false;       // SlotPlaying
};

// A keyboard snapshot's non-zero entries, as the file holds them.
struct HeldKey {
    uint8_t key;
    uint8_t value;
};

struct Header {
    uint32_t seed = 0;
    uint32_t startTick = 0;
    bool dataFilePresent = false;
    std::vector<uint8_t> dataFile;
};

struct Recording {
    Header header;
    std::vector<Event> events;  // without the end
    std::vector<HeldKey> keyPool;
    uint32_t frames = 0;

    // A keyboard event's snapshot, 256 entries.
    void Keys(const Event& event, uint8_t out[256]) const;
};

// Byte encoding, used by the writer as it goes.
void AppendHeader(std::vector<uint8_t>& out, const Header& header);
// `keys` is the keyboard snapshot of a Keyboard event, else unused.
void AppendEvent(std::vector<uint8_t>& out, const Event& event, const uint8_t* keys = nullptr);
// The end: counts and the checksum of everything in `before`.
void AppendEnd(std::vector<uint8_t>& out, uint32_t frames, uint32_t events, uint32_t checksum);
// FNV-1a, 32 bits, continued from `hash`.
uint32_t Fnv1a(const uint8_t* data, size_t size, uint32_t hash = 2166136261u);

// Decodes a whole file. Never reads outside [data, data + size); on failure
// returns false with `error` saying what is wrong and where.
bool Decode(const uint8_t* data, size_t size, Recording& out, std::string& error);

}  // namespace recording
