// Recording a game and playing it back. Both sit at the main loop's edge
// (app/loop_io.h) and at the seams of the clock, the input snapshots, the
// sound device's answers and start-up's rand seed; the game itself does not
// know about them.
//
// While recording, each pass group (the messages dispatched after a frame,
// then the next frame) runs on one clock reading taken as the group starts,
// so every routine of a frame sees the same tick; the file holds that tick,
// the messages, every snapshot and device answer in the order the game took
// them, the seed, and the data file as start-up found it. A replay gives all
// of it back call for call, on a scratch copy of the data file, so it needs
// neither the player's data file nor the same drawing speed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/loop_io.h"
#include "app/recording.h"

// Exit statuses of a replay besides 0 (the game followed the recording to
// its end) and 1 (start-up failed or the window was closed).
constexpr int kBadRecordingExitStatus = 2;    // not readable: corrupt, truncated, another version
constexpr int kReplayDivergedExitStatus = 3;  // the game did not follow the recording

// Where a recorded run's input comes from; each one left null is the real
// thing (the steady clock, the window system, the devices). A scripted
// player in the same process fills them in.
struct LiveInput {
    uint32_t (*clock)() = nullptr;
    bool (*poll)(platform::Message& out) = nullptr;
    bool (*keyboard)(uint8_t out[256]) = nullptr;
    bool (*mouse)(MouseStateRecord& out) = nullptr;
    bool (*slotPlaying)(int slot, bool deviceAnswer) = nullptr;
};

class GameRecorder : public LoopChannel {
public:
    ~GameRecorder() override;
    // Opens `file`, notes the data file at `dataFilePath` and start-up's
    // seed, and installs the seams. False with `error` when the file cannot
    // be written.
    bool Start(const std::string& file, const std::string& dataFilePath, std::string& error,
               const LiveInput& live = {});
    // Writes the end and the rest of the file and removes the seams.
    bool Finish(std::string& error);

    bool PollMessage(platform::Message& out) override;
    void FrameDone() override;
    uint32_t Frames() const { return frames_; }

    // The seams' side, for their trampolines.
    uint32_t Tick() const { return tick_; }
    bool Keyboard(uint8_t out[256]);
    bool Mouse(MouseStateRecord& out);
    bool SlotPlaying(int slot, bool answer);

private:
    void Add(const recording::Event& event, const uint8_t* keys = nullptr);
    void Flush();
    uint32_t ClockNow() const;

    LiveInput live_;
    std::FILE* file_ = nullptr;
    std::vector<uint8_t> pending_;
    uint32_t checksum_ = 2166136261u;
    uint32_t events_ = 0;
    uint32_t frames_ = 0;
    uint32_t tick_ = 0;
    bool groupDone_ = true;
    bool sizeNoted_ = false;
    bool writeFailed_ = false;
    uint64_t clockStart_ = 0;
};

class GameReplayer : public LoopChannel {
public:
    ~GameReplayer() override;
    // Reads and checks the whole file. False with `error` for a file that is
    // missing, too large, corrupt, truncated or of another version.
    bool Load(const std::string& file, std::string& error);
    // Writes the recorded data file into a scratch folder, points the game
    // at it and installs the seams.
    bool Install(std::string& error);
    // Removes the seams; checks that the game used the whole recording and
    // prints the digest to `out`, or the reason to `err`. The exit status.
    int Finish(std::FILE* out, std::FILE* err);

    bool PollMessage(platform::Message& out) override;
    void FrameDone() override;
    bool PacedByWallClock() const override { return false; }

    uint32_t Tick() const { return tick_; }
    bool Keyboard(uint8_t out[256]);
    bool Mouse(MouseStateRecord& out);
    bool SlotPlaying(int slot);
    uint32_t Seed() const { return recording_.header.seed; }

private:
    // The next event if it has `tag`; else notes the divergence.
    const recording::Event* Take(recording::Tag tag, const char* wanted);

    recording::Recording recording_;
    size_t next_ = 0;
    uint32_t framesSeen_ = 0;
    uint32_t tick_ = 0;
    bool groupDone_ = true;
    bool closedByUser_ = false;
    std::string divergence_;
    std::string scratchDir_;
    std::string dataFile_;
};

// The state a replay ends with, one "name value" line each: game type,
// level, stage type, activity, tulips eaten, money, points, the high
// scores, the fight's counts, and the data file's size and FNV-1a.
std::string GameStateDigest(const std::string& dataFilePath);
