/*
 * Turns a recorded run into bytes and back. The Append functions add the header, the events and
 * the end mark to a growing buffer, so a writer can send it out piece by piece; Decode takes a
 * whole file in memory and rebuilds the header, the event list and the pool of held keys. Both
 * directions spell out the same fields in the same order, so a change in an Append function needs
 * its counterpart in Decode. Decode walks the bytes once through a bounds-checking Reader and
 * accepts them when the end mark's checksum and counts agree with what it read.
 */
#include "app/recording.h"

#include <cstring>
#include <iterator>

namespace recording {
namespace {

// Magic, version, flags, seed, start tick, data-file marker and data-file size make 25 bytes, so
// the data file's own bytes begin at offset 25. The fixed offsets in Decode's header errors (8,
// 10, 20, 21) come from the same sum.
constexpr size_t kFixedHeaderBytes = 8 + 2 + 2 + 4 + 4 + 1 + 4;
// The largest window side a Size message may carry.
constexpr int32_t kLargestSide = 1 << 16;

// Keeps the low eight bits and drops the rest. The wider writers rely on that: Put16 of 0x1234
// gives 34 12.
void Put8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    Put8(out, v);
    Put8(out, v >> 8);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v);
    Put16(out, v >> 16);
}

// The message kinds by their numbers in the file; a kind added to the
// window layer needs its own number here (the switch has no default).
uint8_t KindCode(platform::MessageKind kind) {
    switch (kind) {
    case platform::MessageKind::None:
        return 0;
    case platform::MessageKind::KeyDown:
        return 1;
    case platform::MessageKind::KeyUp:
        return 2;
    case platform::MessageKind::Size:
        return 3;
    case platform::MessageKind::Activate:
        return 4;
    case platform::MessageKind::Close:
        return 5;
    case platform::MessageKind::Focus:
        return 6;
    case platform::MessageKind::ToggleFullScreen:
        return 7;
    case platform::MessageKind::PadDetached:
        return 8;
    }
    // Reached by a value that is none of the enumerators; it is stored as None.
    return 0;
}
// The inverse of KindCode: a kind's place in the table must equal the number KindCode gives it.
// Codes from 9 up are refused and leave `kind` as it was.
bool KindFromCode(uint8_t code, platform::MessageKind& kind) {
    constexpr platform::MessageKind kKinds[] = {platform::MessageKind::None,     platform::MessageKind::KeyDown,
                                                platform::MessageKind::KeyUp,    platform::MessageKind::Size,
                                                platform::MessageKind::Activate, platform::MessageKind::Close,
                                                platform::MessageKind::Focus,    platform::MessageKind::ToggleFullScreen,
                                                platform::MessageKind::PadDetached};
    if (code >= std::size(kKinds)) return false;
    kind = kKinds[code];
    return true;
}

// Reads little-endian fields; every read checks what is left first.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Get8(uint8_t& v) {
        if (size_ - pos_ < 1) return false;
        v = data_[pos_++];
        return true;
    }
    bool Get16(uint16_t& v) {
        if (size_ - pos_ < 2) return false;
        v = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool Get32(uint32_t& v) {
        if (size_ - pos_ < 4) return false;
        // The casts come before the shifts because a byte is promoted to signed int, where 0x80 or
        // more shifted left by 24 does not fit.
        v = static_cast<uint32_t>(data_[pos_]) | static_cast<uint32_t>(data_[pos_ + 1]) << 8 |
            static_cast<uint32_t>(data_[pos_ + 2]) << 16 | static_cast<uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool GetI32(int32_t& v) {
        uint32_t u = 0;
        if (!Get32(u)) return false;
        // Undoes the writer's cast to unsigned: -120 is stored as 88 FF FF FF and comes back as
        // -120.
        v = static_cast<int32_t>(u);
        return true;
    }
    bool GetBool(bool& v) {
        uint8_t b = 0;
        // A byte of 2 or more fails after it has been consumed, so the caller has to give up and
        // not read on.
        if (!Get8(b) || b > 1) return false;
        v = b != 0;
        return true;
    }
    bool GetBytes(std::vector<uint8_t>& out, size_t n) {
        // Checked before `out` is filled, so a size larger than the file cannot cause an
        // allocation.
        if (size_ - pos_ < n) return false;
        out.assign(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return true;
    }
    size_t Pos() const { return pos_; }
    size_t Left() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    // Stays at or below size_, so the unsigned size_ - pos_ in the checks cannot wrap round. A new
    // getter has to test what is left before it moves this.
    size_t pos_ = 0;
};

// The result is false in every case, so Decode can set the error and leave in one return
// statement.
bool Fail(std::string& error, const std::string& what, size_t at) {
    error = what + " at byte " + std::to_string(at);
    return false;
}

}  // namespace

// Continuing from an earlier result equals hashing both pieces in one go. The recorder sums its
// file flush by flush that way, while Decode does it in a single call. An empty range returns
// `hash` unchanged, and the multiplication is meant to wrap at 32 bits.
uint32_t Fnv1a(const uint8_t* data, size_t size, uint32_t hash) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 16777619u;
    }
    return hash;
}

// Keys without a pool entry read as 0. The second loop condition stops at the pool's end if the
// event's range does not fit, and a key is one byte, so it cannot index past `out`.
void Recording::Keys(const Event& event, uint8_t out[256]) const {
    std::memset(out, 0, 256);
    for (uint32_t i = 0; i < event.keyCount && event.keyOffset + i < keyPool.size(); ++i) {
        const HeldKey& k = keyPool[event.keyOffset + i];
        out[k.key] = k.value;
    }
}

// Checks nothing itself: Decode refuses a data file above kMaxDataFileBytes, and bytes without the
// present mark, so the caller must keep to both rules.
void AppendHeader(std::vector<uint8_t>& out, const Header& header) {
    out.insert(out.end(), kMagic, kMagic + sizeof kMagic);
    Put16(out, kVersion);
    Put16(out, 0);
    Put32(out, header.seed);
    Put32(out, header.startTick);
    Put8(out, header.dataFilePresent ? 1 : 0);
    Put32(out, static_cast<uint32_t>(header.dataFile.size()));
    out.insert(out.end(), header.dataFile.begin(), header.dataFile.end());
}

// Writes just the fields that belong to the tag, with no length, so a reader cannot skip a tag it
// does not know. The event's keyOffset and keyCount are not consulted; held keys come from `keys`.
void AppendEvent(std::vector<uint8_t>& out, const Event& e, const uint8_t* keys) {
    Put8(out, static_cast<uint8_t>(e.tag));
    switch (e.tag) {
    case Tag::Tick:
        Put32(out, e.tick);
        break;
    case Tag::Message:
        Put8(out, KindCode(e.message.kind));
        Put8(out, static_cast<uint32_t>(e.message.virtualKey) & 0xFF);
        Put8(out, e.message.repeat ? 1 : 0);
        // One byte of window flags: minimised, and (since the focus message)
        // focused; older recordings hold only the first.
        Put8(out, (e.message.minimised ? 1 : 0) | (e.message.focused ? 2 : 0));
        Put32(out, static_cast<uint32_t>(e.message.width));
        Put32(out, static_cast<uint32_t>(e.message.height));
        break;
    case Tag::Keyboard: {
        Put8(out, e.ok ? 1 : 0);
        // The count stands before the pairs in the file, hence two passes. One key 0x41 with value
        // 0x80 and an answering device gives 4B 01 01 00 41 80; null `keys` gives a count of 0.
        uint32_t count = 0;
        if (keys)
            for (int k = 0; k < 256; ++k) count += keys[k] != 0;
        Put16(out, count);
        // The loop writes the keys in rising order, which Decode insists on.
        if (keys)
            for (int k = 0; k < 256; ++k)
                if (keys[k] != 0) {
                    Put8(out, static_cast<uint32_t>(k));
                    Put8(out, keys[k]);
                }
        break;
    }
    case Tag::Mouse:
        Put8(out, e.ok ? 1 : 0);
        Put32(out, static_cast<uint32_t>(e.mouse.x));
        Put32(out, static_cast<uint32_t>(e.mouse.y));
        Put32(out, static_cast<uint32_t>(e.mouse.wheel));
        // The number of button bytes is not stored. It follows from the array in MouseStateRecord,
        // so resizing that array changes the format.
        for (uint8_t b : e.mouse.buttons) Put8(out, b);
        break;
    case Tag::SlotPlaying:
        Put8(out, e.slot);
        Put8(out, e.playing ? 1 : 0);
        break;
    case Tag::WindowSize:
        Put32(out, static_cast<uint32_t>(e.message.width));
        Put32(out, static_cast<uint32_t>(e.message.height));
        break;
    case Tag::FrameDone:
    case Tag::End:
        break;
    }
}

// The numbers describe what stands before the end mark: `events` includes the FrameDone events but
// not the end itself, and `checksum` stops before the tag written here.
void AppendEnd(std::vector<uint8_t>& out, uint32_t frames, uint32_t events, uint32_t checksum) {
    Put8(out, static_cast<uint8_t>(Tag::End));
    Put32(out, frames);
    Put32(out, events);
    Put32(out, checksum);
}

// `out` is cleared first and, on failure, keeps what was decoded up to the fault. The event loop
// ends because each pass consumes at least the tag byte.
bool Decode(const uint8_t* data, size_t size, Recording& out, std::string& error) {
    out = Recording{};
    // Null data counts as an empty file; the size test below then fails before memcmp can read.
    if (!data) size = 0;
    Reader r(data, size);
    if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        return Fail(error, "not a Tunnelthump recording (no TTREPLAY mark)", 0);
    if (size < kFixedHeaderBytes) return Fail(error, "truncated header", size);
    // These bytes were compared above; the read just moves the reader past them.
    std::vector<uint8_t> magic;
    r.GetBytes(magic, sizeof kMagic);
    uint16_t version = 0, flags = 0;
    // The length check above covers the fixed fields, so these reads go untested. The GetBool
    // below is tested because its byte can hold a wrong value.
    r.Get16(version);
    if (version != kVersion)
        return Fail(error,
                    "recording format version " + std::to_string(version) + ", this game reads version " +
                        std::to_string(kVersion),
                    8);
    r.Get16(flags);
    if (flags != 0) return Fail(error, "unknown header flags", 10);
    r.Get32(out.header.seed);
    r.Get32(out.header.startTick);
    if (!r.GetBool(out.header.dataFilePresent)) return Fail(error, "bad data-file marker", 20);
    uint32_t dataBytes = 0;
    r.Get32(dataBytes);
    if (dataBytes > kMaxDataFileBytes) return Fail(error, "data file of " + std::to_string(dataBytes) + " bytes", 21);
    if (!out.header.dataFilePresent && dataBytes != 0) return Fail(error, "bytes of an absent data file", 21);
    if (!r.GetBytes(out.header.dataFile, dataBytes)) return Fail(error, "truncated data file", r.Pos());

    uint32_t frames = 0;
    for (;;) {
        const size_t at = r.Pos();
        uint8_t tagByte = 0;
        if (!r.Get8(tagByte)) return Fail(error, "truncated: no end mark", at);
        Event e;
        e.tag = static_cast<Tag>(tagByte);
        bool ok = true;
        switch (e.tag) {
        case Tag::Tick:
            ok = r.Get32(e.tick);
            break;
        case Tag::Message: {
            uint8_t kind = 0, vk = 0, flags = 0;
            // From the tag at `at`, the kind is at +1, the key +2, repeat +3, flags +4 and the
            // width +5; the error offsets below use this. Flags above 3 carry bits this reader
            // does not know.
            ok = r.Get8(kind) && r.Get8(vk) && r.GetBool(e.message.repeat) && r.Get8(flags) && flags <= 3 &&
                 r.GetI32(e.message.width) && r.GetI32(e.message.height);
            e.message.minimised = (flags & 1) != 0;
            e.message.focused = (flags & 2) != 0;
            if (ok && !KindFromCode(kind, e.message.kind)) return Fail(error, "unknown message kind", at + 1);
            e.message.virtualKey = vk;
            // The bounds apply to every message kind, not just Size, and 0 is allowed here, unlike
            // for WindowSize.
            if (ok && (e.message.width < 0 || e.message.width > kLargestSide || e.message.height < 0 ||
                       e.message.height > kLargestSide))
                return Fail(error, "window size out of range", at + 5);
            break;
        }
        case Tag::Keyboard: {
            uint16_t count = 0;
            ok = r.GetBool(e.ok) && r.Get16(count);
            if (ok && count > 256) return Fail(error, "more than 256 held keys", at + 2);
            // The event's pairs are pushed one after another from the pool's present end, so an
            // offset and a count are enough to find them.
            e.keyOffset = static_cast<uint32_t>(out.keyPool.size());
            e.keyCount = count;
            // Starting at -1 admits key 0. Keys must rise strictly, so a duplicate such as 10, 10
            // is refused at its second pair.
            int last = -1;
            for (uint16_t i = 0; ok && i < count; ++i) {
                HeldKey k{};
                ok = r.Get8(k.key) && r.Get8(k.value);
                if (ok && (k.key <= last || k.value == 0))
                    return Fail(error, "held keys out of order or zero", r.Pos() - 2);
                last = k.key;
                if (ok) out.keyPool.push_back(k);
            }
            break;
        }
        case Tag::Mouse:
            ok = r.GetBool(e.ok) && r.GetI32(e.mouse.x) && r.GetI32(e.mouse.y) && r.GetI32(e.mouse.wheel);
            for (uint8_t& b : e.mouse.buttons) ok = ok && r.Get8(b);
            break;
        case Tag::SlotPlaying:
            ok = r.Get8(e.slot) && r.GetBool(e.playing);
            break;
        case Tag::WindowSize:
            // With a kind set, the replayer can hand this message to the loop as it is.
            e.message.kind = platform::MessageKind::Size;
            ok = r.GetI32(e.message.width) && r.GetI32(e.message.height);
            if (ok && (e.message.width < 1 || e.message.width > kLargestSide || e.message.height < 1 ||
                       e.message.height > kLargestSide))
                return Fail(error, "window size out of range", at + 1);
            break;
        case Tag::FrameDone:
            ++frames;
            break;
        case Tag::End: {
            // `at` is the offset of the 'E', so the sum covers exactly the bytes before it.
            const uint32_t checksum = Fnv1a(data, at);
            uint32_t endFrames = 0, endEvents = 0, endSum = 0;
            if (!r.Get32(endFrames) || !r.Get32(endEvents) || !r.Get32(endSum))
                return Fail(error, "truncated end mark", at);
            if (endSum != checksum) return Fail(error, "checksum mismatch: the file is corrupt", at);
            // The end returns before the push_back below, so events.size() does not include it.
            if (endFrames != frames || endEvents != out.events.size())
                return Fail(error, "end mark counts do not match the events", at);
            if (r.Left() != 0) return Fail(error, "bytes after the end mark", r.Pos());
            out.frames = frames;
            return true;
        }
        default:
            return Fail(error, "unknown event tag " + std::to_string(tagByte), at);
        }
        if (!ok) return Fail(error, "truncated or bad event", at);
        out.events.push_back(e);
    }
}

}  // namespace recording
