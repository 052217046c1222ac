// The recording file: what is written reads back as written, and every kind
// of damage (cut short, flipped, out of range, another version) is refused
// with a reason, never read past the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/recording.h"
#include "support/case_names.h"

using namespace recording;

namespace {

// A small recording: a data file, start-up's two probes, two pass groups
// with a key message, a size message, snapshots, a device answer and the
// window's size.
std::vector<uint8_t> SampleFile() {
    std::vector<uint8_t> out;
    Header h;
    h.seed = 1234567;
    h.startTick = 42;
    h.dataFilePresent = true;
    h.dataFile = {1, 2, 3, 4, 5};
    AppendHeader(out, h);
    std::vector<Event> events;
    uint8_t keys[256] = {};
    auto add = [&](Event e, const uint8_t* k = nullptr) {
        AppendEvent(out, e, k);
        events.push_back(e);
    };
    Event kb;
    kb.tag = Tag::Keyboard;
    kb.ok = true;
    add(kb, keys);
    Event mouse;
    mouse.tag = Tag::Mouse;
    mouse.ok = true;
    add(mouse);
    uint32_t frames = 0;
    for (uint32_t t : {60u, 80u}) {
        Event tick;
        tick.tag = Tag::Tick;
        tick.tick = t;
        add(tick);
        Event m;
        m.tag = Tag::Message;
        m.message.kind = t == 60 ? platform::MessageKind::KeyDown : platform::MessageKind::Size;
        m.message.virtualKey = t == 60 ? 0x1B : 0;
        m.message.repeat = t == 60;
        m.message.width = t == 60 ? 0 : 1024;
        m.message.height = t == 60 ? 0 : 768;
        add(m);
        Event s;
        s.tag = Tag::SlotPlaying;
        s.slot = 2;
        s.playing = t == 80;
        add(s);
        keys[0xC8] = 0x80;
        keys[0x1E] = 0x80;
        add(kb, keys);
        mouse.mouse.x = -7;
        mouse.mouse.y = 3;
        mouse.mouse.buttons[1] = 0x80;
        add(mouse);
        if (t == 80) {
            Event w;
            w.tag = Tag::WindowSize;
            w.message.width = 640;
            w.message.height = 480;
            add(w);
        }
        Event f;
        f.tag = Tag::FrameDone;
        add(f);
        ++frames;
    }
    AppendEnd(out, frames, static_cast<uint32_t>(events.size()), Fnv1a(out.data(), out.size()));
    return out;
}

// The same file with its end mark written again for the bytes before it,
// so a change in the middle is judged by its meaning, not the checksum.
std::vector<uint8_t> Resealed(std::vector<uint8_t> file, uint32_t frames = 2, uint32_t events = 15) {
    file.resize(file.size() - 13);
    AppendEnd(file, frames, events, Fnv1a(file.data(), file.size()));
    return file;
}

// Where the first event starts: the fixed header and five data file bytes.
constexpr size_t kEvents = 25 + 5;

TEST(Recording, ReadsBackWhatWasWritten) {
    const std::vector<uint8_t> file = SampleFile();
    Recording r;
    std::string error;
    ASSERT_TRUE(Decode(file.data(), file.size(), r, error)) << error;
    EXPECT_EQ(r.header.seed, 1234567u);
    EXPECT_EQ(r.header.startTick, 42u);
    EXPECT_TRUE(r.header.dataFilePresent);
    EXPECT_EQ(r.header.dataFile, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.frames, 2u);
    ASSERT_EQ(r.events.size(), 15u);
    EXPECT_EQ(r.events[2].tag, Tag::Tick);
    EXPECT_EQ(r.events[2].tick, 60u);
    const Event& esc = r.events[3];
    EXPECT_EQ(esc.message.kind, platform::MessageKind::KeyDown);
    EXPECT_EQ(esc.message.virtualKey, 0x1B);
    EXPECT_TRUE(esc.message.repeat);
    const Event& size = r.events[9];
    EXPECT_EQ(size.message.kind, platform::MessageKind::Size);
    EXPECT_EQ(size.message.width, 1024);
    EXPECT_EQ(size.message.height, 768);
    EXPECT_EQ(r.events[4].slot, 2);
    EXPECT_FALSE(r.events[4].playing);
    EXPECT_TRUE(r.events[10].playing);
    uint8_t keys[256];
    r.Keys(r.events[0], keys);
    EXPECT_EQ(std::count(keys, keys + 256, 0), 256);
    r.Keys(r.events[5], keys);
    EXPECT_EQ(keys[0xC8], 0x80);
    EXPECT_EQ(keys[0x1E], 0x80);
    EXPECT_EQ(std::count(keys, keys + 256, 0), 254);
    EXPECT_EQ(r.events[6].mouse.x, -7);
    EXPECT_EQ(r.events[6].mouse.y, 3);
    EXPECT_EQ(r.events[6].mouse.buttons[1], 0x80);
    EXPECT_EQ(r.events[7].tag, Tag::FrameDone);
    EXPECT_EQ(r.events[13].tag, Tag::WindowSize);
    EXPECT_EQ(r.events[13].message.kind, platform::MessageKind::Size);
    EXPECT_EQ(r.events[13].message.width, 640);
    EXPECT_EQ(r.events[13].message.height, 480);
    EXPECT_EQ(r.events[14].tag, Tag::FrameDone);
}

TEST(Recording, EveryCutShortFileIsRefused) {
    const std::vector<uint8_t> file = SampleFile();
    for (size_t n = 0; n < file.size(); ++n) {
        // A copy of exactly n bytes, so a read past the end is a sanitizer error.
        const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        Recording r;
        std::string error;
        EXPECT_FALSE(Decode(cut.data(), cut.size(), r, error)) << "cut to " << n << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

struct Damage {
    const char* name;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> apply;
    const char* reason;  // a part of the error text
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedRecording : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecording, IsRefusedWithItsReason) {
    const std::vector<uint8_t> file = GetParam().apply(SampleFile());
    Recording r;
    std::string error;
    EXPECT_FALSE(Decode(file.data(), file.size(), r, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

std::vector<uint8_t> Set(std::vector<uint8_t> f, size_t at, uint8_t v) {
    f.at(at) = v;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecording,
    ::testing::Values(
        Damage{"Empty", [](auto) { return std::vector<uint8_t>{}; }, "not a Tunnelthump recording"},
        Damage{"OtherMagic", [](auto f) { return Set(f, 0, 'X'); }, "not a Tunnelthump recording"},
        Damage{"NewerVersion", [](auto f) { return Set(f, 8, 2); }, "version 2"},
        Damage{"UnknownFlags", [](auto f) { return Set(f, 10, 1); }, "flags"},
        Damage{"DataFileMarkerNotABool", [](auto f) { return Set(f, 20, 7); }, "data-file marker"},
        Damage{"HugeDataFile", [](auto f) { return Set(f, 24, 0x10); }, "data file of"},
        Damage{"DataFileLongerThanTheFile", [](auto f) { return Set(f, 22, 0x10); }, "truncated data file"},
        Damage{"BytesOfAnAbsentDataFile", [](auto f) { return Resealed(Set(f, 20, 0)); }, "absent data file"},
        Damage{"FlippedEventByte", [](auto f) { return Set(f, kEvents + 8, f[kEvents + 8] ^ 0x40); },
               "checksum mismatch"},
        Damage{"UnknownTag", [](auto f) { return Resealed(Set(f, kEvents, 'Z')); }, "unknown event tag 90"},
        // The first message: the two probes (4 and 18 bytes) and a tick (5)
        // before it; then its tag, kind, key, repeat, minimised, width.
        Damage{"UnknownMessageKind", [](auto f) { return Resealed(Set(f, kEvents + 28, 9)); }, "unknown message kind"},
        Damage{"RepeatNotABool", [](auto f) { return Resealed(Set(f, kEvents + 30, 2)); }, "truncated or bad event"},
        Damage{"WindowTooWide", [](auto f) { return Resealed(Set(f, kEvents + 34, 0x7F)); },
               "window size out of range"},
        Damage{"MoreThan256Keys", [](auto f) { return Resealed(Set(f, kEvents + 3, 2)); }, "more than 256"},
        Damage{"HeldKeysOutOfOrder",
               [](auto f) {
                   // The second group's snapshot holds 0x1E then 0xC8; swap them.
                   const std::vector<uint8_t> pair = {0x1E, 0x80, 0xC8, 0x80};
                   auto at = std::search(f.begin() + kEvents + 60, f.end(), pair.begin(), pair.end());
                   std::swap(at[0], at[2]);
                   return Resealed(f);
               },
               "out of order"},
        Damage{"TrailingBytes",
               [](auto f) {
                   f.push_back(0);
                   return f;
               },
               "bytes after the end mark"},
        Damage{"EndCountsWrong", [](auto f) { return Resealed(f, 3, 15); }, "counts do not match"},
        Damage{"NoEndMark", [](auto f) { return std::vector<uint8_t>(f.begin(), f.end() - 13); }, "no end mark"}),
    cases::ByName());

}  // namespace
