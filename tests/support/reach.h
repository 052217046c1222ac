// What a played game met, and when: after every main-loop pass Watch()
// compares what the game computed (its globals, read only) and the head-up
// texts of that picture with the pass before, and notes the first game time
// and frame at which each feature showed. The reach table and the reach
// tests read the notes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "scenes/whack_rules.h"
#include "support/scene_fixture.h"

namespace play {

struct Met {
    std::string feature;
    uint32_t level = 0;
    uint32_t ms = 0;     // game time since the game was started from the intro
    uint64_t frame = 0;  // passes since then
};

class Reach {
public:
    // The game was just started from the intro at `tick`.
    void Start(uint32_t tick) {
        start_ = tick_ = tick;
        frame_ = 0;
        last_ = Snapshot::Now();
    }

    // After each pass, with the clock's tick.
    void Watch(uint32_t tick) {
        ++frame_;
        tick_ = tick;
        const Snapshot now = Snapshot::Now();
        const Snapshot& was = last_;
        const PlayerInfoRecord& p = PlayerInfo;
        const bool whack = IsWhackGame(now.mode);

        if (whack && now.battlePhase == BattlePhase::None) {
            if (now.playerState == PlayerState::LevelWon && was.playerState != PlayerState::LevelWon)
                Note("stage type " + std::to_string(LevelInfo.stageType) + " won");
            if (GameInfo.level >= 36 && GameInfo.level < 49) Note("level 36 reached");
            // Purchases: the money goes down by the price as the gauge rises,
            // at the button the shop's labels give the item (0 bomb, 2
            // anti-static power, 3 food).
            const int spent = was.money - now.money;
            const int button = ShopInfo.pressedButton;
            if (spent == p.bombPrice && now.bombStock > was.bombStock && button == 0) Note("bomb bought at button 0");
            if (spent == p.antiStaticPrice && now.antiStatic > was.antiStatic && button == 2)
                Note("anti-static power bought at button 2");
            if (spent == p.foodPrice && now.health > was.health && button == 3) Note("food bought at button 3");
            // The blast takes its third in the frame after the landing.
            if (now.bombState == BombState::Blast && was.bombState == BombState::Blast && was.activity >= 3 &&
                now.activity == was.activity - was.activity / 3)
                Note("bomb blast");
            ShockEpisode(was, now);
            if (now.popup == 4 && was.popup != 4 && now.money == was.money + p.treasureValue) Note("treasure");
            if (now.popup == 2 && was.popup != 2 && std::fabs(now.health - was.health / 2) < 0.01f &&
                was.health > 0.0f)
                Note("shock charge halved health");
            for (int m = 0; m < 2; ++m) {
                // A taken dollar sign spins two turns before it pays.
                if (now.medalFlying[m] != 0 && scenetest::Garden().dollarSpin[static_cast<size_t>(m)] > 360.0f)
                    Note("dollar medal spun a turn");
                if (was.medalFlying[m] != 0 && now.medalFlying[m] == 0 && now.money > was.money)
                    Note("dollar medal collected");
            }
            if (was.helper == HelperState::MedalHandOver && now.helper != HelperState::MedalHandOver &&
                now.money > was.money)
                Note("time-bonus medal paid");
            if (now.playerState == PlayerState::Tally && TallyInfo.total > 0) Note("tulip tally paid");
            if (now.gameOver && !was.gameOver) {
                if (MoleInfoEating.tulipsEaten >= 10) Note("game over by tulips");
                if (p.health == 0.0f) Note("game over by health");
            }
            Messages(now);
        }
        if (whack && now.battlePhase == BattlePhase::Betting && was.battlePhase != BattlePhase::Betting)
            Note("bet screen");
        if (whack && now.battlePhase == BattlePhase::Fighting) {
            if (BattleInfo.state == BoutState::PlayerWon && now.money > was.money) Note("battle won, bet paid");
            if (BattleInfo.state == BoutState::MoleWon && now.money < was.money) Note("battle lost, bet paid");
        }
        if (now.mode == GameMode::VersusOnePlayer) {
            if (BattleInfo.state == BoutState::PlayerWon && was.bout == BoutState::Fighting) Note("ladder bout won");
            for (uint32_t level : {5u, 10u})
                if (GameInfo.level >= level && BattleInfo.state == BoutState::Fighting)
                    Note("ladder level " + std::to_string(level));
        }
        if (was.mode == GameMode::VersusTwoPlayers && now.mode == GameMode::Menus && was.bout != BoutState::Fighting)
            Note("two-player game over");
        last_ = now;
    }

    bool Reached(const std::string& feature) const {
        for (const Met& m : met_)
            if (m.feature == feature) return true;
        return false;
    }
    const std::vector<Met>& met() const { return met_; }
    uint64_t frames() const { return frame_; }
    uint32_t ms() const { return tick_ - start_; }

private:
    struct Snapshot {
        GameMode mode = GameMode::Menus;
        int money = 0;
        float health = 0, bombStock = 0, antiStatic = 0;
        PlayerState playerState = PlayerState::Playing;
        HelperState helper = HelperState::Idle;
        BombState bombState = BombState::Ready;
        int popup = 0;
        int medalFlying[2] = {0, 0};
        BattlePhase battlePhase = BattlePhase::None;
        BoutState bout = BoutState::Fighting;
        bool gameOver = false;
        int activity = 0;
        static Snapshot Now() {
            Snapshot s;
            s.mode = GameInfo.gameMode;
            s.money = PlayerInfo.money;
            s.health = PlayerInfo.health;
            s.bombStock = PlayerInfo.bombStock;
            s.antiStatic = PlayerInfo.antiStatic;
            s.playerState = ::playerState;
            s.helper = HelperInfo.state;
            s.bombState = BombInfo.state;
            s.popup = SparkBurstInfo.popupMessage;
            s.medalFlying[0] = MedalInfo1.flying;
            s.medalFlying[1] = MedalInfo2.flying;
            s.battlePhase = LevelInfo.battlePhase;
            s.bout = BattleInfo.state;
            s.gameOver = bgotgameovertime != 0;
            s.activity = MoleActivity;
            return s;
        }
    };

    // A shock from its start to its end: cured by the helper's walk with
    // anti-static power (the health given back), or, with none, over after
    // its fifteen seconds.
    void ShockEpisode(const Snapshot& was, const Snapshot& now) {
        if (now.playerState == PlayerState::Shocked && was.playerState != PlayerState::Shocked) {
            shockStart_ = tick_;
            shockHealth_ = now.health;
            shockWithout_ = now.antiStatic == 0.0f;
            helperCame_ = false;
        }
        if (now.playerState == PlayerState::Shocked && now.helper >= HelperState::CurePickUp &&
            now.helper <= HelperState::CureHandOver)
            helperCame_ = true;
        if (was.playerState == PlayerState::Shocked && now.playerState == PlayerState::Playing) {
            const uint32_t lasted = tick_ - shockStart_;
            if (helperCame_ && now.health > shockHealth_ + 0.3f) Note("shock cured by the helper");
            if (shockWithout_ && !helperCame_ && lasted >= 15000 && lasted < 15200)
                Note("shock without anti-static lasted 15 s");
        }
    }

    // The head-up display's messages as this picture showed them.
    void Messages(const Snapshot& now) {
        using scenetest::hud::Shown;
        const bool slow = Shown("You are slow because of");
        if (now.health < 0.5f && slow && !slowShown_ && slowHidden_) Note("low-health lines blink");
        if (now.health < 0.5f && !slow && slowShown_) slowHidden_ = true;
        slowShown_ = slow;
        for (const char* chance : {"Chance1", "Chance2", "Chance3"})
            if (Shown(chance)) Note(std::string("\"") + chance + "\" shown");
        if (Shown("Hit the Center of the Hole") && Shown("for Effective Hit!")) Note("hint after a miss shown");
        if (Shown("All Tulips") && Shown("Almost Damaged")) Note("\"All Tulips / Almost Damaged\" shown");
        if (Shown("You got treasure: $")) Note("treasure pop-up shown");
        if (Shown("Your health is reduced to half")) Note("half-health pop-up shown");
    }

    void Note(const std::string& feature) {
        if (!Reached(feature)) met_.push_back({feature, GameInfo.level, tick_ - start_, frame_});
    }

    uint32_t start_ = 0;
    uint32_t tick_ = 0;
    uint64_t frame_ = 0;
    Snapshot last_;
    std::vector<Met> met_;
    uint32_t shockStart_ = 0;
    float shockHealth_ = 0;
    bool shockWithout_ = false;
    bool helperCame_ = false;
    bool slowShown_ = false;
    bool slowHidden_ = false;
};

}  // namespace play
