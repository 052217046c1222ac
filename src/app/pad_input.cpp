#include "app/pad_input.h"

#include <array>
#include <deque>
#include <map>
#include <vector>

#include "core/gamedata.h"
#include "core/log.h"
#include "core/state.h"
#include "game/fighter.h"
#include "game/pad_mapping.h"
#include "game/progress.h"
#include "platform/gamepad.h"
#include "scenes/whack_rules.h"

namespace {

// The key each held control of a pad sent when pressed: the release sends
// the same one, even when the screen changed meanwhile (A held from the
// menu into play must not become a bomb).
using Pressed = std::array<int, kPadButtonCount>;
std::map<int32_t, Pressed> gPressed;
// How many controls of all pads hold each key: the message goes out on the
// first press and the last release.
std::array<int, 256> gHoldCount{};
std::deque<platform::Message> gQueue;
bool gStarted = false;

// The counts a pulse follows: the garden's hit score, and each side's
// points in a fight. Compared frame to frame within one game mode.
struct Tally {
    GameMode mode = GameMode::Menus;
    int hitScore = 0;
    int molePoints = 0;
    int humanPoints = 0;
};
Tally gTally;
constexpr float kPulseStrength = 0.6f;
constexpr uint32_t kPulseMs = 120;

PadScreen CurrentScreen() {
    const GameMode mode = GameInfo.gameMode;
    if (mode == GameMode::Menus) return PadScreen::Menu;
    if (IsWhackGame(mode) && LevelInfo.battlePhase == BattlePhase::Betting) return PadScreen::Menu;
    return PadScreen::Play;
}

PadSeat SeatOf(size_t order) {
    return GameInfo.gameMode == GameMode::VersusTwoPlayers && order == 1 ? PadSeat::Mole : PadSeat::Player;
}

void Queue(platform::MessageKind kind, int vk) {
    platform::Message m;
    m.kind = kind;
    m.virtualKey = vk;
    gQueue.push_back(m);
}

void Press(int vk) {
    if (vk > 0 && vk < 256 && gHoldCount[static_cast<size_t>(vk)]++ == 0) Queue(platform::MessageKind::KeyDown, vk);
}

void Release(int vk) {
    if (vk > 0 && vk < 256 && --gHoldCount[static_cast<size_t>(vk)] == 0) Queue(platform::MessageKind::KeyUp, vk);
}

void ReleaseAll(Pressed& pressed) {
    for (int& vk : pressed) {
        Release(vk);
        vk = 0;
    }
}

// A short pulse on a hit and on a punch taken. Every point is one side's
// hit and the other's punch taken, so every pad feels it.
void RumbleOnHits(const std::vector<int32_t>& ids) {
    const Tally now{GameInfo.gameMode, hitScore, BattleInfo.hits1, BattleInfo.hits2};
    const Tally was = gTally;
    gTally = now;
    if (now.mode != was.mode || !RumbleOn()) return;
    const bool humanHit = now.hitScore > was.hitScore || now.humanPoints > was.humanPoints;
    const bool moleHit = now.molePoints > was.molePoints;
    if (!humanHit && !moleHit) return;
    for (size_t order = 0; order < ids.size(); ++order) platform::RumblePad(ids[order], kPulseStrength, kPulseMs);
}

void ReadPads() {
    for (const platform::PadChange& change : platform::RefreshPads()) {
        if (change.attached) {
            LogMessage("Game controller attached: %s\n", change.name.c_str());
            gPressed[change.id] = Pressed{};
            continue;
        }
        LogMessage("Game controller detached: %s\n", change.name.c_str());
        auto it = gPressed.find(change.id);
        if (it != gPressed.end()) {
            ReleaseAll(it->second);
            gPressed.erase(it);
        }
        Queue(platform::MessageKind::PadDetached, 0);
    }
    const PadScreen screen = CurrentScreen();
    const std::vector<int32_t> ids = platform::PadIds();
    RumbleOnHits(ids);
    for (size_t order = 0; order < ids.size(); ++order) {
        platform::PadReading reading;
        platform::ReadPad(ids[order], reading);
        Pressed& pressed = gPressed[ids[order]];
        for (int b = 0; b < kPadButtonCount; ++b) {
            const auto button = static_cast<PadButton>(b);
            int& vk = pressed[static_cast<size_t>(b)];
            const bool held = PadButtonHeld(reading, button);
            if (held && vk == 0) {
                vk = PadButtonKey(button, SeatOf(order), screen);
                Press(vk);
            } else if (!held && vk != 0) {
                Release(vk);
                vk = 0;
            }
        }
    }
}

}  // namespace

bool StartPadInput() {
    gStarted = platform::StartPads();
    return gStarted;
}

void StopPadInput() {
    platform::StopPads();
    gStarted = false;
    ResetPadInput();
}

bool PollPadMessage(platform::Message& out) {
    if (!gStarted) return false;
    if (gQueue.empty()) ReadPads();
    if (gQueue.empty()) return false;
    out = gQueue.front();
    gQueue.pop_front();
    return true;
}

void AddPadsToKeyboard(uint8_t keys[256]) {
    if (!gStarted) return;
    const std::vector<int32_t> ids = platform::PadIds();
    for (size_t order = 0; order < ids.size(); ++order) {
        platform::PadReading reading;
        if (!platform::ReadPad(ids[order], reading)) continue;
        for (int b = 0; b < kPadButtonCount; ++b) {
            const auto button = static_cast<PadButton>(b);
            const int dik = PadButtonPhysicalKey(button, SeatOf(order));
            if (dik != 0 && PadButtonHeld(reading, button)) keys[dik] = 0x80;
        }
    }
}

void AddPadsToMouse(MouseStateRecord& mouse) {
    if (!gStarted) return;
    const std::vector<int32_t> ids = platform::PadIds();
    for (size_t order = 0; order < ids.size(); ++order) {
        platform::PadReading reading;
        if (SeatOf(order) == PadSeat::Player && platform::ReadPad(ids[order], reading)) AddPadToMouse(reading, mouse);
    }
}

bool LivePollMessage(platform::Message& out) { return platform::PollMessage(out) || PollPadMessage(out); }

bool LiveKeyboard(uint8_t out[256]) {
    const bool ok = platform::SnapshotKeyboard(out);
    AddPadsToKeyboard(out);
    return ok;
}

bool LiveMouse(MouseStateRecord& out) {
    const bool ok = platform::SnapshotMouse(out);
    AddPadsToMouse(out);
    return ok;
}

void ResetPadInput() {
    gPressed.clear();
    gHoldCount.fill(0);
    gQueue.clear();
    gTally = Tally{};
}
