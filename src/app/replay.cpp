/*
 * Captures a run's outside input to a file and feeds it back later. GameRecorder and GameReplayer
 * hook into the same points: seed, clock, keyboard and mouse snapshots, sound-slot answers and the
 * loop's message channel. The recorder passes the live answer on and appends it as an event; the
 * replayer hands out the next event and notes a divergence when the game asks for another kind. In
 * both, a finished frame makes the next message poll start a new group with a new clock value.
 * Finish takes the hooks out, and GameStateDigest sums up the end state as text.
 */
#include "app/replay.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/input.h"
#include "app/pad_input.h"
#include "app/screenshot.h"
#include "assets/sound.h"
#include "core/gamedata.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "platform/input.h"

namespace fs = std::filesystem;
using recording::Event;
using recording::Tag;

namespace {

// A recording of an hour is some tens of megabytes; far larger is no recording.
constexpr uintmax_t kLargestRecording = 512ull * 1024 * 1024;

// The hooks are lambdas without captures and reach the active object through these pointers. Start
// and Install set them before the hooks go in; Finish clears them after the hooks are out.
GameRecorder* gRecorder = nullptr;
GameReplayer* gReplayer = nullptr;

// A file that cannot be opened counts as absent, which is a success with `present` false. False
// means a read error or more than kMaxDataFileBytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, bool& present) {
    out.clear();
    present = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    present = true;
    char buffer[4096];
    // The last, short block makes read fail but still leaves its count in gcount: 5000 bytes
    // arrive as 4096, then 904, and the third try gets 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.insert(out.end(), buffer, buffer + in.gcount());
        if (out.size() > recording::kMaxDataFileBytes) return false;
    }
    return !in.bad();
}

const char* TagName(Tag tag) {
    switch (tag) {
    case Tag::Tick:
        return "a clock reading";
    case Tag::Message:
        return "a window message";
    case Tag::Keyboard:
        return "a keyboard snapshot";
    case Tag::Mouse:
        return "a mouse snapshot";
    case Tag::SlotPlaying:
        return "a sound device answer";
    case Tag::FrameDone:
        return "the end of a frame";
    case Tag::WindowSize:
        return "the window's size";
    case Tag::End:
        return "the end";
    }
    return "?";
}

}  // namespace

// ------------------------------------------------------------- recording

GameRecorder::~GameRecorder() {
    // Finish clears file_, so this runs just for a recording that was not finished; a destructor
    // has nowhere to report the error.
    if (file_) {
        std::string ignored;
        Finish(ignored);
    }
}

// A clock supplied in live_ takes precedence. Otherwise the reading counts from clockStart_, which
// Start must set first; within the same millisecond the result is 1.
uint32_t GameRecorder::ClockNow() const {
    if (live_.clock) return live_.clock();
    using namespace std::chrono;
    const auto now = static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    // Like the game's own clock: milliseconds since the start, never zero.
    return static_cast<uint32_t>(now - clockStart_ + 1);
}

bool GameRecorder::Start(const std::string& file, const std::string& dataFilePath, std::string& error,
                         const LiveInput& live) {
    live_ = live;
    recording::Header header;
    // Read before the recording is opened, so a failure here leaves no new file behind.
    if (!ReadWholeFile(dataFilePath, header.dataFile, header.dataFilePresent)) {
        error = "cannot read the data file " + dataFilePath;
        return false;
    }
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    using namespace std::chrono;
    clockStart_ = static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    // Asked before the source is replaced below; the game then gets this stored number, the same
    // one the header holds.
    header.seed = StartupSeed();
    header.startTick = ClockNow();
    // The start tick stands until the first Tick event, and the replayer begins from the header's
    // copy in the same way.
    tick_ = header.startTick;
    recording::AppendHeader(pending_, header);

    gRecorder = this;
    // Static so that the captureless lambda can read it. The assignment is separate because an
    // initialiser would run once, and a second Start needs its own seed.
    static uint32_t seed = 0;
    seed = header.seed;
    SetStartupSeedSource([] { return seed; });
    SetTickSource([] { return gRecorder->Tick(); });
    SetInputSnapshotSources([](uint8_t out[256]) { return gRecorder->Keyboard(out); },
                            [](MouseStateRecord& out) { return gRecorder->Mouse(out); });
    SetSlotPlayingFilter([](int slot, bool answer) { return gRecorder->SlotPlaying(slot, answer); });
    SetLoopChannel(this);
    return true;
}

// events_ counts what goes into the end mark, so events must go through here. The buffer is
// written out from 64 KiB on, which keeps it small in a long run.
void GameRecorder::Add(const Event& event, const uint8_t* keys) {
    recording::AppendEvent(pending_, event, keys);
    ++events_;
    if (pending_.size() >= 64 * 1024) Flush();
}

void GameRecorder::Flush() {
    if (!file_ || pending_.empty()) return;
    // Continued from flush to flush, so checksum_ covers the file up to this point.
    checksum_ = recording::Fnv1a(pending_.data(), pending_.size(), checksum_);
    // A failed write does not stop the game; it is remembered, and Finish reports it.
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) writeFailed_ = true;
    pending_.clear();
}

// The hooks come out before the pointer they use is cleared. With no file open there is nothing
// left to write and the result is true.
bool GameRecorder::Finish(std::string& error) {
    if (gRecorder == this) {
        SetLoopChannel(nullptr);
        SetSlotPlayingFilter(nullptr);
        SetInputSnapshotSources(nullptr, nullptr);
        SetTickSource(nullptr);
        SetStartupSeedSource(nullptr);
        gRecorder = nullptr;
    }
    if (!file_) return true;
    Flush();
    // Flush has just brought checksum_ up to date. The end mark is written directly, as it must
    // stay outside the sum.
    recording::AppendEnd(pending_, frames_, events_, checksum_);
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) writeFailed_ = true;
    pending_.clear();
    // fclose writes out what stdio still buffers, so a full disk may show up first here.
    if (std::fclose(file_) != 0) writeFailed_ = true;
    file_ = nullptr;
    if (writeFailed_) error = "writing the recording failed";
    return !writeFailed_;
}

// The order in the file is the one the replayer expects: after a finished frame a Tick, on the
// first poll the window size, then the message. A poll that finds nothing adds no message event;
// the replayer sees it from the next event having another tag.
bool GameRecorder::PollMessage(platform::Message& out) {
    if (groupDone_) {
        groupDone_ = false;
        tick_ = ClockNow();
        Event e;
        e.tag = Tag::Tick;
        e.tick = tick_;
        Add(e);
    }
    if (!sizeNoted_) {
        // Some routines aim by the window's size; the replay's window may
        // get another one, so it is given the size this run drew at.
        sizeNoted_ = true;
        Event e;
        e.tag = Tag::WindowSize;
        e.message.width = windowWidth;
        e.message.height = windowHeight;
        Add(e);
    }
    if (!(live_.poll ? live_.poll(out) : LivePollMessage(out))) return false;
    Event e;
    e.tag = Tag::Message;
    e.message = out;
    Add(e);
    return true;
}

void GameRecorder::FrameDone() {
    Event e;
    e.tag = Tag::FrameDone;
    Add(e);
    ++frames_;
    // Makes the next PollMessage read the clock again and open a new group.
    groupDone_ = true;
}

bool GameRecorder::Keyboard(uint8_t out[256]) {
    Event e;
    e.tag = Tag::Keyboard;
    e.ok = live_.keyboard ? live_.keyboard(out) : LiveKeyboard(out);
    // The snapshot is recorded even when the device did not answer, because the caller gets the
    // buffer in that case too.
    Add(e, out);
    return e.ok;
}

bool GameRecorder::Mouse(MouseStateRecord& out) {
    Event e;
    e.tag = Tag::Mouse;
    e.ok = live_.mouse ? live_.mouse(out) : LiveMouse(out);
    e.mouse = out;
    Add(e);
    return e.ok;
}

// What is recorded is the answer the game gets, after live_.slotPlaying has had its chance to
// replace it. The slot is stored in one byte, so it must lie in 0 to 255 to match on replay.
bool GameRecorder::SlotPlaying(int slot, bool answer) {
    if (live_.slotPlaying) answer = live_.slotPlaying(slot, answer);
    Event e;
    e.tag = Tag::SlotPlaying;
    e.slot = static_cast<uint8_t>(slot);
    e.playing = answer;
    Add(e);
    return answer;
}

// ---------------------------------------------------------------- replay

GameReplayer::~GameReplayer() {
    // Takes the hooks out if Finish was not called; with null streams nothing is printed.
    if (gReplayer == this) Finish(nullptr, nullptr);
    // The scratch folder lasts until here because the digest in Finish reads the data file inside
    // it. The error_code form keeps a failed removal from throwing out of the destructor.
    if (!scratchDir_.empty()) {
        std::error_code ec;
        fs::remove_all(scratchDir_, ec);
    }
}

bool GameReplayer::Load(const std::string& file, std::string& error) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read the recording: " + ec.message();
        return false;
    }
    // Checked before the buffer is allocated at this size.
    if (size > kLargestRecording) {
        error = "not a recording: " + std::to_string(size) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "cannot read the recording";
        return false;
    }
    return recording::Decode(bytes.data(), bytes.size(), recording_, error);
}

// Needs a successful Load first: the data file, the seed and the start tick come from recording_.
bool GameReplayer::Install(std::string& error) {
    // The game writes its data file as it plays; the player's own stays untouched.
    std::string pattern = (fs::temp_directory_path() / "tunnelthump-replay-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the folder's
    // real name is read back from it.
    if (!mkdtemp(pattern.data())) {
        error = std::string("cannot make a scratch folder: ") + std::strerror(errno);
        return false;
    }
    scratchDir_ = pattern;
    dataFile_ = (fs::path(scratchDir_) / "gstq.bmp").string();
    // When the recorded run found no data file, none is made, so the game starts without one
    // again.
    if (recording_.header.dataFilePresent) {
        std::ofstream out(dataFile_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(recording_.header.dataFile.data()),
                  static_cast<std::streamsize>(recording_.header.dataFile.size()));
        if (!out) {
            error = "cannot write the scratch data file " + dataFile_;
            return false;
        }
    }
    SetGameDataPath(dataFile_);

    gReplayer = this;
    tick_ = recording_.header.startTick;
    SetStartupSeedSource([] { return gReplayer->Seed(); });
    SetTickSource([] { return gReplayer->Tick(); });
    SetInputSnapshotSources([](uint8_t out[256]) { return gReplayer->Keyboard(out); },
                            [](MouseStateRecord& out) { return gReplayer->Mouse(out); });
    SetSlotPlayingFilter([](int slot, bool) { return gReplayer->SlotPlaying(slot); });
    SetLoopChannel(this);
    return true;
}

// Consumes the next event if it has the wanted tag. The first mismatch fills divergence_ and
// leaves next_ where it is; from then on the result is null, so the report names the first
// difference and not its consequences.
const Event* GameReplayer::Take(Tag tag, const char* wanted) {
    if (!divergence_.empty()) return nullptr;
    if (next_ >= recording_.events.size()) {
        divergence_ = std::string("the game asked for ") + wanted + " after frame " + std::to_string(framesSeen_) +
                      ", where the recording ends";
        return nullptr;
    }
    const Event& e = recording_.events[next_];
    if (e.tag != tag) {
        divergence_ = std::string("the game asked for ") + wanted + " at event " + std::to_string(next_) +
                      " (after frame " + std::to_string(framesSeen_) + "), the recording holds " + TagName(e.tag);
        return nullptr;
    }
    ++next_;
    return &e;
}

bool GameReplayer::PollMessage(platform::Message& out) {
    // The window's own events are taken and dropped: the recording is the
    // input now. Closing the window ends the replay.
    platform::Message real;
    while (platform::PollMessage(real))
        if (real.kind == platform::MessageKind::Close) closedByUser_ = true;
    // Close is given on each poll from here on, so the loop is told to stop after a divergence as
    // well as after a real close.
    if (closedByUser_ || !divergence_.empty()) {
        out = platform::Message{};
        out.kind = platform::MessageKind::Close;
        return true;
    }
    if (groupDone_) {
        const Event* e = Take(Tag::Tick, TagName(Tag::Tick));
        // Take has just set divergence_, so this call goes one level deep and comes back with
        // Close.
        if (!e) return PollMessage(out);
        tick_ = e->tick;
        groupDone_ = false;
    }
    // Hands out one message per poll. With events M, M, K the first two polls return true and the
    // third false, leaving K for the keyboard hook.
    if (next_ < recording_.events.size() &&
        (recording_.events[next_].tag == Tag::Message || recording_.events[next_].tag == Tag::WindowSize)) {
        // The recorded window's size arrives as a size message.
        out = recording_.events[next_++].message;
        return true;
    }
    return false;
}

void GameReplayer::FrameDone() {
    // A frame the recording does not have here is not counted, so framesSeen_ is the number of
    // frames that matched.
    if (Take(Tag::FrameDone, TagName(Tag::FrameDone))) ReplayFrameShown(++framesSeen_);
    groupDone_ = true;
}

bool GameReplayer::Keyboard(uint8_t out[256]) {
    const Event* e = Take(Tag::Keyboard, TagName(Tag::Keyboard));
    // After a divergence the game sees no keys held until the Close message ends it.
    if (!e) {
        std::memset(out, 0, 256);
        return false;
    }
    recording_.Keys(*e, out);
    return e->ok;
}

bool GameReplayer::Mouse(MouseStateRecord& out) {
    const Event* e = Take(Tag::Mouse, TagName(Tag::Mouse));
    out = e ? e->mouse : MouseStateRecord{};
    return e && e->ok;
}

bool GameReplayer::SlotPlaying(int slot) {
    const Event* e = Take(Tag::SlotPlaying, TagName(Tag::SlotPlaying));
    if (!e) return false;
    // The event is already consumed, and its answer is still returned; the noted divergence makes
    // the next poll close the game.
    if (e->slot != slot && divergence_.empty())
        divergence_ = "the game asked about sound slot " + std::to_string(slot) + " after frame " +
                      std::to_string(framesSeen_) + ", the recording about slot " + std::to_string(e->slot);
    return e->playing;
}

// Returns 1 when the user closed the window, kReplayDivergedExitStatus on a divergence and 0 for a
// full match. The close is tested first, since it leaves events unplayed and would otherwise be
// reported as a divergence.
int GameReplayer::Finish(std::FILE* out, std::FILE* err) {
    if (gReplayer == this) {
        SetLoopChannel(nullptr);
        SetSlotPlayingFilter(nullptr);
        SetInputSnapshotSources(nullptr, nullptr);
        SetTickSource(nullptr);
        SetStartupSeedSource(nullptr);
        gReplayer = nullptr;
    }
    if (closedByUser_) {
        if (err) std::fprintf(err, "replay stopped after frame %u: the window was closed\n", framesSeen_);
        return 1;
    }
    // Nothing asked for a wrong event, but some were left over: the game stopped earlier than the
    // recorded run.
    if (divergence_.empty() && next_ < recording_.events.size())
        divergence_ = "the game ended after frame " + std::to_string(framesSeen_) +
                      ", the recording goes on to frame " + std::to_string(recording_.frames);
    if (!divergence_.empty()) {
        if (err) std::fprintf(err, "replay diverged: %s\n", divergence_.c_str());
        return kReplayDivergedExitStatus;
    }
    if (out) {
        std::fprintf(out, "frames %u\n", framesSeen_);
        std::fputs(GameStateDigest(dataFile_).c_str(), out);
    }
    return 0;
}

// ---------------------------------------------------------------- digest

std::string GameStateDigest(const std::string& dataFilePath) {
    std::string s;
    auto line = [&s](const char* name, long long value) {
        s += name;
        s += ' ';
        s += std::to_string(value);
        s += '\n';
    };
    line("game_type", static_cast<int>(GameInfo.gameMode));
    line("level", GameInfo.level);
    line("stage_type", LevelInfo.stageType);
    line("battle_phase", static_cast<int>(LevelInfo.battlePhase));
    line("activity", MoleActivity);
    line("tulips_eaten", MoleInfoEating.tulipsEaten);
    line("money", PlayerInfo.money);
    line("game_points", GameInfo.gamePoints);
    s += "high_scores";
    for (int32_t v : GameInfo.highScores) s += ' ' + std::to_string(v);
    s += '\n';
    line("fight_mole_points", BattleInfo.hits1);
    line("fight_player_points", BattleInfo.hits2);
    std::vector<uint8_t> bytes;
    bool present = false;
    // An absent file leaves `bytes` empty and `present` false, and the last line then says
    // "absent" in place of a size and hash.
    ReadWholeFile(dataFilePath, bytes, present);
    // Eight hex digits and the terminating zero need 9 of the 16 bytes.
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", recording::Fnv1a(bytes.data(), bytes.size()));
    s +=
        "data_file " + (present ? std::to_string(bytes.size()) + " bytes fnv1a " + hash : std::string("absent")) + '\n';
    return s;
}
