/*
 * Runs the rules of a whack level frame by frame and scores the player's hits. WhackUpdate limits
 * the player's movement, then RunLevelRules walks a fixed table of steps, from mole pops and
 * shocks to game over, activity and items. A hit only raises a running score; the activity step
 * later takes the new points off MoleActivity, and once that is zero the player state step
 * declares the level won. The globals here are shared with the shop and the fights, while timers
 * and latches sit in a WhackRoutineState handed to each step.
 */
#include "scenes/whack_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/font.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/controls.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/progress.h"
#include "game/timers.h"
#include "render/morph.h"
#include "render/scene_helpers.h"
#include "render/smoke.h"
#include "scenes/loading_screens.h"
#include "scenes/menu_screens.h"

std::array<WhackRoutineState, 3> WhackGroups{};

int hitScore = 0;
// The part of hitScore already taken off MoleActivity; the difference between the two is what
// TakeHitPoints still has to take.
int hitScoreTaken = 0;
// 0 to 3 count the streak of centre hits, and 4 is the opening period of a new game, in which a
// centre hit pays nothing.
int chanceLevel = 4;
HitRadii whackRadii = kStartHitRadii;
float crossPos[3] = {0.0f, 0.0f, 0.0f};
std::array<int, 2> moleHole{0, 0};
std::array<int, 2> electricMole{0, 0};
// 1 while a hit on the second mole leads to the Mole Battle. PopMole draws it by chance and the
// scoring hit clears it.
int battleMark = 0;
int needAntiStatic = 0;
int ShopInView = 0;
int purchaseLatch = 1;
WhackTexts whackTexts;

Carried& MoleCarry() { return SparkBurstInfo.carry; }

MoleInfoMultiPos& WhackMole(int m) { return m == 0 ? MoleInfoMultiPos1 : MoleInfoMultiPos2; }

void SetPlayCamera() { SetPlayCamera(whackRadii); }

namespace {
// As glRotatef(degrees, 0, 1, 0) turns a point.
Vec3 TurnAboutY(const Vec3& p, float degrees) {
    // Degrees to radians. A turn of 90 degrees takes (1, 0, 0) to (0, 0, -1).
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c};
}
}  // namespace

Vec3 HoleToWorld(WhackVariant v, const WhackRoutineState& g, int stage, int hole, const Vec3& p) {
    if (v == WhackVariant::Turntable) {
        // Turned first and moved afterwards, because the hole positions are relative to the centre
        // the garden turns about.
        const Vec3 r = TurnAboutY(p, g.gardenTurn);
        return {r[0] + kTurntableCentre[0], r[1] + kTurntableCentre[1], r[2] + kTurntableCentre[2]};
    }
    if (v == WhackVariant::Moving) {
        const BaseFrame f = BaseFrameFor(stage, hole);
        if (!f.apply) return p;
        const Vec3 r = f.rotate ? TurnAboutY(p, f.angle) : p;
        return {r[0] + f.x, r[1], r[2] + f.z};
    }
    return p;
}

// ---------------------------------------------------------------- hits

namespace {
// A changed activity moves the eating mole's next visit.
void ActivityChanged() {
    // The livelier the moles, the sooner the visit: activity 500 gives 10500 ms and activity 0
    // gives 21000 ms. Above 1000 the result is negative and becomes 0, since a negative value cast
    // to unsigned would be a huge wait.
    const int interval = (1000 - MoleActivity) * 21;
    MoleInfoEating.visitIntervalMs = interval < 0 ? 0u : static_cast<uint32_t>(interval);
}

// Grade and points of a hit at distance d; false when outside the hit zone.
bool GradeHit(float d, const HitRadii& r, int& hitGrade, int& score, int& chance) {
    // The tests run from the outside in, so the radii must shrink in the order hit, ring1, ring2,
    // centre. A distance on a boundary counts for the outer zone. On a miss, grade, score and
    // streak stay untouched.
    if (!(d < r.hit)) return false;
    if (d >= r.ring1) {
        hitGrade = 3;
        score += 3;
    } else if (d >= r.ring2) {
        hitGrade = 4;
        score += 5;
    } else if (d >= r.centre) {
        hitGrade = 5;
        score += 7;
    } else {
        hitGrade = 6;
        // Centre hits in a streak pay 10, 20, 30 and then 40 each time: at chance 1 the score
        // gains 20 and chance becomes 2. Hits in the outer rings do not break the streak.
        switch (chance) {
        case 0:
            score += 10;
            chance = 1;
            break;
        case 1:
            score += 20;
            chance = 2;
            break;
        case 2:
            score += 30;
            chance = 3;
            break;
        case 3:
            score += 40;
            break;
        default:
            break;  // the new-game period pays nothing
        }
    }
    return true;
}

const float* HolePosition(const MoleInfoMultiPos& mole, int hole) {
    // A hole outside the mole's slots gives null, and the callers then leave the medal where it
    // was.
    if (hole < 0 || hole >= mole.SlotCount()) return nullptr;
    return mole.positions[static_cast<size_t>(hole)].data();
}

int ScoreSecond(int hole, float d, const HitRadii& r, int& hitGrade, int& score, int& chance, int* mark) {
    int hit = 0;
    if (GradeHit(d, r, hitGrade, score, chance)) {
        hit = 1;
        MoleInfoMultiPos2.state = MoleState::HitSinking;
        if (const float* p = HolePosition(MoleInfoMultiPos2, hole)) MedalInfo2.SetPosIfShown(p);
        if (hitGrade == 6) MedalInfo2.Arm();
        if (mark != nullptr && *mark == 1) {
            // The bet screen comes next: this hit is taken off now, as no
            // later step of this level sees it.
            if (TakeHitPoints(MoleActivity, score, hitScoreTaken) != 0) ActivityChanged();
            PrepareMoleBattle();
            *mark = 0;
        }
    }
    // Runs after a miss too, and after GradeHit has raised the streak, so the medal's value is
    // worked out from the new count.
    MedalInfo2.ValueFromStreak(chance);
    return hit;
}
}  // namespace

int ScoreHitFirstMole(int hole, float d, const HitRadii& r, int& hitGrade, int& score, int& chance, Carried& carry,
                      float& health) {
    int hit = 0;
    if (GradeHit(d, r, hitGrade, score, chance)) {
        hit = 1;
        MoleInfoMultiPos1.state = MoleState::HitSinking;
        if (const float* p = HolePosition(MoleInfoMultiPos1, hole)) MedalInfo1.SetPosIfShown(p);
        if (hitGrade == 6) MedalInfo1.Arm();
        if (carry == Carried::ShockCharge) {
            // The charge goes off: the burst also takes the load away.
            SparkBurstInfo.carry = carry;
            SparkBurstInfo.Start();
            carry = Carried::Nothing;
            // The charge halves the health, 0.8 to 0.4. From 0.01 down it becomes exactly 0, the
            // value GameOverStep compares with.
            health = health <= 0.01f ? 0.0f : health * 0.5f;
        } else if (carry == Carried::Treasure) {
            PlayerInfo.AddTreasure();
            carry = Carried::Nothing;
            SparkBurstInfo.popupMessage = 4;
        }
    }
    MedalInfo1.ValueFromStreak(chance);
    return hit;
}

int ScoreHitSecondMole(int hole, float d, const HitRadii& r, int& hitGrade, int& score, int& chance) {
    return ScoreSecond(hole, d, r, hitGrade, score, chance, nullptr);
}

int ScoreHitSecondMoleBattle(int hole, float d, const HitRadii& r, int& hitGrade, int& score, int& chance, int& mark) {
    return ScoreSecond(hole, d, r, hitGrade, score, chance, &mark);
}

// ---------------------------------------------------------------- activity

int RegrowActivity(int a) {
    // Growth by range: below 50 adds 10, 50 to 150 multiplies by 1.2, 151 to 549 adds 26 plus 5%
    // of the part above 150, and from 550 on adds 46 plus 2% of it. So 100 becomes 120, 350
    // becomes 386 and 650 becomes 706. The result is capped at 999.
    if (a <= 998) {
        const int d = a - 150;
        if (d > 0 && d < 400)
            a = a + static_cast<int>(0.05 * d) + 26;
        else if (d >= 400)
            a = a + static_cast<int>(0.02 * d) + 46;
        else
            a = a < 50 ? a + 10 : static_cast<int>(1.2 * a);
    }
    return a > 999 ? 999 : a;
}

int TakeHitPoints(int& activity, int score, int& taken) {
    // The points are a running total that only a new game sets back.
    if (score < taken) taken = score;
    if (score == taken) return 0;
    // Only points not yet taken count: with score 57, taken 50 and activity 5, the 7 new points
    // give -2, which is raised to 0, and taken becomes 57. A second call with the same score then
    // changes nothing.
    activity -= score - taken;
    if (activity < 0) activity = 0;
    taken = score;
    return 1;
}

int MoleActivityStep(ActivityAccount& acc, int& activity, uint32_t span, int score, int& taken, uint32_t period) {
    int changed = 0;
    acc.timer += span;
    // Regrowth comes before the hit's points: activity 100 with 7 new points gives 120 - 7 = 113.
    // It also means that an activity brought to 0 by a hit is not grown again in the same step.
    if (acc.timer > period) {
        acc.timer = 0;
        activity = RegrowActivity(activity);
        changed = 1;
    }
    // Every hit's points, whichever mole took it and whatever state its
    // update has moved it on to since (a mole hit low sinks past half its
    // height, or back into its hole, before this step sees it).
    if (TakeHitPoints(activity, score, taken) != 0) changed = 1;
    return changed;
}

// ---------------------------------------------------------------- pops

void PopMole(int m, WhackRoutineState& g) {
    MoleInfoMultiPos& mole = WhackMole(m);
    if (mole.state != MoleState::Idle) return;
    const uint32_t now = GetTickCount();
    // An idle mole first gets a pause of its own; the calls of later frames come back here until
    // it has run out. The unsigned tick difference stays right when the tick counter wraps round.
    if (mole.pausing == 0) {
        mole.pausing = 1;
        mole.pauseStartTick = now;
        mole.ChoosePause();
        return;
    }
    if (!(now - mole.pauseStartTick > mole.pauseMs)) return;
    mole.pausing = 0;
    g.turnLatch[m] = 0;
    g.turnAngle[m] = 0.0f;

    int hole = std::rand() % 5;
    // Both moles never share a hole after a pick: if the other mole is in 4, a draw of 4 becomes
    // 0.
    if (hole == moleHole[1 - m]) hole = (hole + 1) % 5;
    moleHole[m] = hole;

    // The chance is in tenths: electricChance 3 accepts the draws 0, 1 and 2 of ten. While the
    // shop is in view no mole is electric.
    const bool electric = std::rand() % 10 < static_cast<int>(LevelInfo.electricChance) && ShopInView == 0;
    // The electric mark (and its hum) is set once the mole is known to pop.
    electricMole[m] = 0;
    if (electric) {
        mole.poseKey = 29;
    } else {
        int key = std::rand() % 17;
        // The ends are folded in, so the key is 1 to 15, with 1 and 15 twice as likely as the
        // others.
        if (key == 0) key = 1;
        if (key == 16) key = 15;
        mole.poseKey = key;
    }
    const int face = MenuState.chosenFace;
    // Faces 3, 4, 7, 8, 11, 12 and so on use pose 38 in place of poses 9 to 14.
    if (face > 2 && (face % 4 == 0 || face % 4 == 3) && mole.poseKey >= 9 && mole.poseKey <= 14) mole.poseKey = 38;

    if (m == 0 && MedalInfo1.state == MedalState::Idle) {
        // The two limits are cumulative: with 10 and 25, draws 0 to 9 give the shock charge, 10 to
        // 24 the treasure and the rest nothing. No new load is drawn until the first medal is idle
        // again.
        const int r = std::rand() % 100;
        if (r < LevelInfo.shockCarryChance)
            MoleCarry() = Carried::ShockCharge;
        else if (r < LevelInfo.treasureCarryChance)
            MoleCarry() = Carried::Treasure;
        else
            MoleCarry() = Carried::Nothing;
    }
    if (m == 1) {
        // The pause flag is already down and the electric mark cleared, so the next call begins a
        // fresh pause and a mole that stays away does not hum.
        if (!(std::rand() % 10 < static_cast<int>(LevelInfo.secondMoleChance))) return;  // another wait
        if (MoleActivity > 900) LevelInfo.battlesThisLevel = 0;
        if (GameInfo.gameMode == GameMode::WhackWithBattle && MedalInfo2.state == MedalState::Idle &&
            LevelInfo.battlesThisLevel == 0) {
            // With battleChance at 20 each of the draws 0 to 19 passes, so a battle is certain
            // once the activity is below 80.
            if (MoleActivity < 80) LevelInfo.battleChance = 20;
            battleMark = std::rand() % 20 < LevelInfo.battleChance ? 1 : 0;
        }
    }
    if (electric) {
        electricMole[m] = 1;
        swingState = SwingState::Back;  // a swing in progress is cut off
    }
    mole.Pop();
}

// ---------------------------------------------------------------- shocks

void ElectricShockStep(int m, WhackRoutineState& g) {
    const MoleInfoMultiPos& mole = WhackMole(m);
    // Whenever the mole is not electric and fully up, the latch is set again, so the wait for a
    // shock starts afresh with its next appearance at the top.
    if (!(electricMole[m] != 0 && mole.atTop != 0 && MoleActivity >= 1)) {
        g.shockLatch[m] = 1;
        return;
    }
    const uint32_t now = GetTickCount();
    if (g.shockLatch[m] != 0) {
        g.shockLatch[m] = 0;
        g.shockTick[m] = now;
    }
    // The shock comes after 70% of the time a mole stays up: with 2000 ms, after more than 1400
    // ms. The player must also be nearer than 3 units with the garden in view, and not already
    // shocked.
    const uint32_t wait = static_cast<uint32_t>(0.7 * static_cast<double>(LevelInfo.upTimeMs));
    if (now - g.shockTick[m] > wait && g.moleDistance[m] < 3.0f && playerState != PlayerState::Shocked &&
        g.gardenVisible != 0) {
        playerState = PlayerState::Shocked;
        PlayerInfo.TakeShock();
        g.shockLatch[m] = 1;
        // Each shock has its own time: one that ended with the game or the
        // level left the timeout started.
        g.shockTimeoutLatch = 1;
        if (PlayerInfo.antiStatic > 0.0f) HelperInfo.state = HelperState::CurePickUp;
    }
}

// ---------------------------------------------------------------- player state

void PlayerStateStep(WhackRoutineState& g) {
    const uint32_t now = GetTickCount();
    switch (playerState) {
    case PlayerState::Playing:
    case PlayerState::Shocked:
        // Tested ahead of the cure and the timeout below, so a level won while the player is
        // shocked still counts as won.
        if (MoleActivity == 0) {
            // A helper on the way with anti-static power would never come
            // back for the medal walk.
            HelperInfo.Reset();
            MoleInfoMultiPos1.poseBlend = 0.0f;
            molePoseMorph.blend = 0.0f;
            playerState = PlayerState::LevelWon;
            return;
        }
        break;
    case PlayerState::Tally:
        if (TallyInfo.Update(MoleInfoEating.tulipsEaten, PlayerInfo.money, viewPitch) == 1)
            playerState = PlayerState::MedalWalk;
        return;
    case PlayerState::MedalWalk:
        // The walk is advanced here frame by frame until it reports its end. The time bonus is
        // paid once, because the same step leaves this state.
        if (HelperInfo.WalkOutB(&FrameSpanMs) == 0) {
            g.hitGrade = 0;
        } else {
            LevelInfo.AddTimeBonus(PlayerInfo.money, GameInfo.tenSeconds);
            swingState = SwingState::Back;
            g.playerPos = {0.0f, 0.0f, 0.0f};
            viewYaw = 0.0f;
            SetPlayerHeading(0.0f);
            LevelInfo.loadingStep = LoadingStep::NextLevel;
            playerState = PlayerState::LevelDone;
        }
        return;
    default:
        return;
    }
    if (playerState != PlayerState::Shocked || MoleActivity <= 0) return;
    if (PlayerInfo.antiStatic > 0.0f && PlayerInfo.health > 0.0f) {
        if (HelperInfo.WalkOutA(&FrameSpanMs) == 1) {
            PlayerInfo.CureShock();
            // A full charge of 1 lasts three cures: 0.667, 0.334, then 0.001, which the next line
            // makes exactly 0. AntiStaticRequest compares with 0, so a small remainder would keep
            // it from asking for more.
            PlayerInfo.antiStatic -= 0.333f;
            if (PlayerInfo.antiStatic < 0.01f) PlayerInfo.antiStatic = 0.0f;
            swingState = SwingState::Back;
            SetPlayerHeading(0.0f);
            g.playerPos[0] = 0.0f;
            playerState = PlayerState::Playing;
        }
        return;
    }
    // Without a cure the shock wears off by itself after 15 seconds, counted from the first frame
    // that gets here.
    if (g.shockTimeoutLatch != 0) {
        g.shockTimeoutLatch = 0;
        g.shockTimeoutTick = now;
    }
    if (now - g.shockTimeoutTick > 15000) {
        g.shockTimeoutLatch = 1;
        swingState = SwingState::Back;
        playerState = PlayerState::Playing;
    }
}

// ---------------------------------------------------------------- game over

void GameOverStep(WhackRoutineState& g) {
    // Entered again each frame while the game is lost: the first time takes the points and starts
    // the clock, the later ones wait ten seconds before scores are saved and the intro is asked
    // for.
    if (!(MoleInfoEating.tulipsEaten == MoleInfoEating.tulipsMax || PlayerInfo.health == 0.0f)) return;
    // The points and the high scores are kept by game type number.
    const GameMode mode = GameInfo.gameMode;
    const int type = static_cast<int>(mode);
    if (bgotgameovertime == 0) {
        GameInfo.markTick = GetTickCount();
        // Money 37 at level 4 gives 437 points.
        GameInfo.gamePoints = PlayerInfo.money + static_cast<int>(GameInfo.level) * 100;
        if (IsWhackGame(mode))
            FormatNumber5(whackTexts.gamePoints[static_cast<size_t>(type)].data(), GameInfo.gamePoints);
        bgotgameovertime = 1;
        return;
    }
    if (GameInfo.TenSecondsSinceMark() == 0) return;
    bgotgameovertime = 0;
    if (IsWhackGame(mode) && GameInfo.gamePoints > GameInfo.highScores[type]) {
        GameInfo.highScores[type] = GameInfo.gamePoints;
        FormatNumber5(highScoreTexts[static_cast<size_t>(type)].data(), GameInfo.gamePoints);
    }
    GameInfo.gamePoints = 0;
    SaveGameData(GameInfo.highScores);
    MoleInfoEating.ResetFull(-1.7f, 1.25f, -4.55f);
    g.chanceTimer = 0;
    g.hitGrade = 0;
    LevelInfo.loadingStep = LoadingStep::BackToIntro;
}

// ---------------------------------------------------------------- update part

void LoopWhile(int slot, bool on) {
    // Can be called each frame: a loop already playing is not started again, and a silent slot is
    // not stopped again.
    if (on) {
        if (!IsSlotPlaying(slot)) PlaySlot(slot, true);
    } else if (IsSlotPlaying(slot)) {
        StopSlot(slot);
    }
}

namespace {
void Wobble(int m, WhackRoutineState& g) {
    // The angle swings between -20 and 20 at 0.05 per millisecond: 0.8 in a 16 ms frame, 800 ms
    // from end to end. Overshoot is cut to the limit before the direction changes.
    const float step = static_cast<float>(FrameSpanMs) * 0.05f;
    float& a = g.wobble[m];
    if (g.wobbleUp[m] == 1) {
        a += step;
        if (a >= 20.0f) {
            a = 20.0f;
            g.wobbleUp[m] = 0;
        }
    } else {
        a -= step;
        if (a <= -20.0f) {
            a = -20.0f;
            g.wobbleUp[m] = 1;
        }
    }
}

void MoleSounds(int m, WhackRoutineState& g) {
    const MoleInfoMultiPos& mole = WhackMole(m);
    const int key = mole.poseKey;
    if (key == 9) PlaySlot(4, false);
    if (key == 4) PlaySlot(5, false);
    if (key == 16 || key == 17) {
        // PopMole clears the latch, so a pop counts once however many frames the pose lasts. The
        // sound plays when the count passes 10, on the eleventh such pop, and the count then
        // starts over.
        if (g.turnLatch[m] == 0) {
            g.turnLatch[m] = 1;
            ++g.roarCount[m];
        }
        if (g.roarCount[m] > 10 && mole.poseBlend > 0.7f) {
            PlaySlot(6, false);
            g.roarCount[m] = 0;
        }
        if (g.turnAngle[m] > -140.0f) g.turnAngle[m] -= static_cast<float>(FrameSpanMs) * 0.05f;
    }
}

}  // namespace

void HitLightSequencer(WhackRoutineState& g) {
    if (HitFrames.running == 0) return;
    // On a won level the lights run as for a centre hit, grade 6, whatever the last hit was.
    // Otherwise they follow the hit's own grade and are stopped once a loop is counted. Each frame
    // they run sets the helper cheering with a fresh timer.
    if (MoleActivity < 1) {
        HitFrames.UpdateOnce(6);
    } else if (HitFrames.loops > 0) {
        HitFrames.Stop();
    } else {
        HitFrames.UpdateOnce(g.hitGrade);
        HelperInfo.state = HelperState::Cheering;
        g.cheerTimer = 0;
    }
}

void HelperCheering(WhackRoutineState& g) {
    if (HelperInfo.state != HelperState::Cheering) return;
    g.cheerTimer += FrameSpanMs;
    if (g.cheerTimer > 20000) {
        g.cheerTimer = 0;
        HelperInfo.state = HelperState::Idle;
    }
}

void ImpactLights(WhackRoutineState& g) {
    // Started when the hit lights show frame 6, so this must follow the sequencer in HitLights. On
    // a won level slot 3 plays at most four times, until an impact in a running level clears the
    // count.
    if (HitFrames.frame == 6 && ImpactFrames.running == 0) {
        ImpactFrames.Start();
        if (MoleActivity >= 1) {
            static constexpr int kCheer[3] = {3, 7, 8};
            PlaySlot(kCheer[std::rand() % 3], false);
            g.impactRepeat = 0;
        } else if (g.impactRepeat < 4) {
            PlaySlot(3, false);
            ++g.impactRepeat;
        }
    }
    if (ImpactFrames.running != 0) {
        if (ImpactFrames.loops < 2)
            ImpactFrames.UpdateLooping();
        else
            ImpactFrames.Stop();
    }
}

void HitLights(WhackRoutineState& g) {
    HitLightSequencer(g);
    HelperCheering(g);
    ImpactLights(g);
}

void EatingVisits() {
    MoleEatingRecord& e = MoleInfoEating;
    if (e.state != EatingMoleState::Idle) return;
    // The idle start is stamped on the first idle frame after a visit, not in
    // the frame that sends the mole out: stamping there would put it straight
    // back into its hole before it ever walked.
    if (e.needIdleStamp == 1) {
        e.Idle();
        return;
    }
    if (GetTickCount() - e.idleSinceTick > e.visitIntervalMs) {
        // Once all tulips are eaten the mole is sent out no more.
        if (e.tulipsEaten == e.tulipsMax)
            FormatNumber3(levelText, static_cast<int>(GameInfo.level));
        else
            e.Pop();
        e.needIdleStamp = 1;
    }
}

void ChanceTiming(WhackRoutineState& g) {
    if (chanceLevel == 0) return;
    g.chanceTimer += FrameSpanMs;
    if (chanceLevel == 4) {
        // In the opening period the play camera is set from the tenth second on, and after twenty
        // seconds centre hits begin to pay.
        if (g.chanceTimer > 10000) SetPlayCamera();
        if (g.chanceTimer > 20000) {
            chanceLevel = 0;
            g.chanceTimer = 0;
        }
    } else if (g.chanceTimer > 60000) {
        // A streak lasts a minute; its dollar signs go with it. Time does not run at level 0, so
        // the minute starts with the first centre hit, and later centre hits do not extend it
        // here.
        MedalInfo1.state = MedalState::Idle;
        MedalInfo2.state = MedalState::Idle;
        chanceLevel = 0;
        g.chanceTimer = 0;
    }
}

void FrameRate(WhackRoutineState& g, bool average) {
    // The shared span is what every motion of the game is scaled by, so the
    // timer writes it directly.
    if (FrameTimer(framesPerSecond, FrameSpanMs, 500)) {
        const uint32_t fps = framesPerSecond;
        g.framesPerSecondShown = fps;
        if (average) {
            FpsAverage.AddSample(fps);
            if (FpsAverage.count == FpsAverage.window - 1)
                LogMessage("Average FPS: %d\n", static_cast<int>(FpsAverage.value));
        }
    }
    if (fpsShown != 0) FormatNumber3(whackTexts.frameRate, static_cast<int>(g.framesPerSecondShown));
}

namespace {
// Only stages 4 to 10 have something to move; other stages fall through to the default.
void UpdateBases(int stage) {
    const float f = static_cast<float>(FrameSpanMs);
    switch (stage) {
    case 4:
        BaseOneHoleInfo1.Update(&f);
        BaseFourHoleInfo1.Update(&f);
        break;
    case 5:
        BaseTwoHoleInfo1.Update(&f);
        BaseThreeHoleInfo1.Update(&f);
        break;
    case 6:
        BaseTwoHoleInfo1.Update(&f);
        BaseThreeHoleInfo2.Update(&f);
        break;
    case 7:
        BaseTwoHoleInfo1.Update(&f);
        BaseThreeHoleInfo2.UpdateTurning(&f);
        break;
    case 8:
        BaseFiveHoleInfo1.Update(&f);
        break;
    case 9:
        BaseFiveHoleInfo1.UpdateTurning(&f);
        break;
    case 10:
        BaseTwoHoleInfo1.Update(&f);
        BaseOneHoleInfo1.Update(&f);
        BaseTwoHoleInfo2.Update(&f);
        break;
    default:
        break;
    }
}
}  // namespace

void ElectricHum() {
    const bool two = LevelInfo.moleCount > 1;
    LoopWhile(11, electricMole[0] != 0 && MoleActivity >= 1);
    LoopWhile(12, two && electricMole[1] != 0 && MoleActivity >= 1);
}

void MolePopsStep(WhackRoutineState& g) {
    const bool two = LevelInfo.moleCount > 1;
    PopMole(0, g);
    MoleInfoMultiPos1.Update(&FrameSpanMs, moleHole[0]);
    // With one mole in the level the second is never popped here, though its update still runs.
    // Popping comes before updating, so a new mole starts moving in the same frame.
    if (two && MoleInfoMultiPos2.state == MoleState::Idle) PopMole(1, g);
    MoleInfoMultiPos2.Update(&FrameSpanMs, moleHole[1]);
}

void ShockSteps(WhackRoutineState& g) {
    ElectricShockStep(0, g);
    if (LevelInfo.moleCount > 1) ElectricShockStep(1, g);
}

void WobbleStep(WhackRoutineState& g) {
    const bool two = LevelInfo.moleCount > 1;
    const bool nineBites = MoleInfoEating.tulipsEaten == 9;
    for (int m = 0; m < (two ? 2 : 1); ++m) {
        const MoleState s = WhackMole(m).state;
        if (s == MoleState::HitSinking || s == MoleState::HitLow || nineBites) Wobble(m, g);
    }
    // After nine bites both wobble angles move, the second also in a level with one mole, which
    // the loop above does not reach.
    if (nineBites && !two) Wobble(1, g);
}

void MoleSoundsStep(WhackRoutineState& g) {
    if (MoleActivity <= 0) return;
    MoleSounds(0, g);
    if (LevelInfo.moleCount > 1) MoleSounds(1, g);
}

void ActivityStep(WhackRoutineState& g) {
    // Leaving here also keeps a won level won, as RegrowActivity would turn 0 into 10.
    if (MoleActivity == 0) {
        // A won level: hits until the next one starts count for nothing.
        hitScoreTaken = hitScore;
        return;
    }
    MoleInfoEating.Update(&FrameSpanMs);
    if (MoleActivityStep(g.activity, MoleActivity, FrameSpanMs, hitScore, hitScoreTaken) != 0) ActivityChanged();
}

void ItemsStep() {
    // The bomb in flight, its smoke, the shop's buttons.
    BombInfo.Update(&FrameSpanMs, MoleActivity, 3);
    SmokePuffs.UpdatePuffs(0.003f);
    ShopInfo.Update(crossPos, &FrameSpanMs);
    // A click while the shop is in view presses the button under the cross.
    if (ShopInView != 0 && (mouseState.buttons[0] & 0x80) != 0 && ShopInfo.pressedButton < 100)
        ShopInfo.state = ShopState::Pressing;
    // Dollar signs follow their moles; a battle mole drops the second one.
    if (MedalInfo1.state != MedalState::Idle) MedalInfo1.Follow(&FrameSpanMs, MoleInfoMultiPos1.state);
    if (LevelInfo.moleCount > 1 && MedalInfo2.state != MedalState::Idle) {
        if (battleMark == 1)
            MedalInfo2.state = MedalState::Idle;
        else
            MedalInfo2.Follow(&FrameSpanMs, MoleInfoMultiPos2.state);
    }
}

namespace {
// A shocked player without anti-static power asks for it.
void AntiStaticRequest() {
    needAntiStatic = playerState == PlayerState::Shocked && PlayerInfo.antiStatic == 0.0f ? 1 : 0;
}

// Health below a tenth counts as none.
void HealthFloor() {
    // Gives the exact 0 that GameOverStep tests, so its row stands before that one in the table.
    if (PlayerInfo.health < 0.1f) PlayerInfo.health = 0.0f;
}

// One row of the table. Lambdas without captures convert to this plain function pointer, so a rule
// works only on its arguments and the globals. The frame rate rule is the one that uses the flag.
struct LevelRule {
    void (*run)(WhackRoutineState& g, bool averageFrameRate);
    bool behindFight;  // also run while the one-player fight is in front of the level
};

// The level's rules of one frame, in their order.
constexpr LevelRule kLevelRules[] = {
    {[](WhackRoutineState&, bool) { GameInfo.CountTenSeconds(); }, true},
    // Electric hum of the moles and the numb sound.
    {[](WhackRoutineState&, bool) { ElectricHum(); }, true},
    {[](WhackRoutineState&, bool) { LoopWhile(13, playerState == PlayerState::Shocked); }, true},
    {[](WhackRoutineState& g, bool) { MolePopsStep(g); }, true},
    {[](WhackRoutineState&, bool) { AntiStaticRequest(); }, false},
    {[](WhackRoutineState& g, bool) { ShockSteps(g); }, true},
    {[](WhackRoutineState& g, bool) { PlayerStateStep(g); }, true},
    {[](WhackRoutineState& g, bool) { WobbleStep(g); }, true},
    {[](WhackRoutineState& g, bool) { MoleSoundsStep(g); }, true},
    {[](WhackRoutineState& g, bool) { HitLights(g); }, true},
    {[](WhackRoutineState&, bool) { EatingVisits(); }, true},
    {[](WhackRoutineState&, bool) { HealthFloor(); }, false},
    {[](WhackRoutineState& g, bool) { GameOverStep(g); }, false},
    {[](WhackRoutineState& g, bool) { ActivityStep(g); }, true},
    {[](WhackRoutineState& g, bool) { ChanceTiming(g); }, false},
    {[](WhackRoutineState&, bool) { ItemsStep(); }, true},
    {[](WhackRoutineState& g, bool average) { FrameRate(g, average); }, false},
    // The blast's sound loops while the bomb goes off.
    {[](WhackRoutineState&, bool) { LoopWhile(9, BombInfo.state == BombState::Blast); }, true},
};
}  // namespace

void RunLevelRules(WhackRoutineState& g, LevelRulesFor who, bool averageFrameRate) {
    // Rows run in table order, and the steps rely on it: ActivityStep comes after PlayerStateStep,
    // so an activity it brings to 0 is seen as a win in the next frame. Behind a fight the
    // anti-static request, health floor, game over, chance timing and frame rate are left out.
    for (const LevelRule& rule : kLevelRules)
        if (who == LevelRulesFor::WhackScene || rule.behindFight) rule.run(g, averageFrameRate);
}

void WhackUpdate(WhackVariant v, WhackRoutineState& g) {
    // The player stays inside the garden.
    const float zMax = v == WhackVariant::Turntable ? 2.5f : 2.3f;
    float& dx = moveVelocity[0];
    float& dz = moveVelocity[1];
    const float z = g.playerPos[2];
    const float x = g.playerPos[0];
    // Tests where the step would lead and cancels only outward speed, so a player at the edge can
    // still walk back: z 2.2 with dz 0.2 would reach 2.4, past 2.3, and dz becomes 0.
    if ((z + dz > zMax && dz > 0.0f) || (z + dz < -1.2f && dz < 0.0f)) dz = 0.0f;
    if ((x + dx > 3.5f && dx > 0.0f) || (x + dx < -3.5f && dx < 0.0f)) dx = 0.0f;
    // Keep the heading within -180..180.
    if (playerHeading > 180.0f) SetPlayerHeading(playerHeading - 360.0f);
    // One full turn is added, so -190 becomes 170. DrawShop compares the heading with 135 and -135
    // and relies on this range.
    if (playerHeading < -180.0f) SetPlayerHeading(playerHeading + 360.0f);
    RunLevelRules(g, LevelRulesFor::WhackScene, v == WhackVariant::Fixed);
    // The star burst, the bomb's dust, and the moving bases.
    const float span = static_cast<float>(FrameSpanMs);
    SparkBurstInfo.Update(&span);
    // The burst is drawn in the world, so it starts at the first mole's world
    // position; the turn and the bases are still where the hit was drawn.
    const int hole = moleHole[0];
    if (hole >= 0 && hole < MoleInfoMultiPos1.SlotCount()) {
        const Vec3 origin =
            HoleToWorld(v, g, LevelInfo.stageType, hole, MoleInfoMultiPos1.positions[static_cast<size_t>(hole)]);
        SparkBurstInfo.SetOrigin(origin.data());
    }
    PlayerInfo.DropBombDust();
    if (v == WhackVariant::Moving) UpdateBases(LevelInfo.stageType);
}

// ---------------------------------------------------------------- reset, hooks

void ResetWhackScene() {
    // These values repeat the starting values at the top of the file; a global added there and not
    // here would carry over a reset.
    WhackGroups = {};
    hitScore = 0;
    hitScoreTaken = 0;
    chanceLevel = 4;
    whackRadii = kStartHitRadii;
    crossPos[0] = crossPos[1] = crossPos[2] = 0.0f;
    moleHole = {0, 0};
    electricMole = {0, 0};
    battleMark = 0;
    needAntiStatic = 0;
    ShopInView = 0;
    purchaseLatch = 1;
    whackTexts = WhackTexts{};
}

void InstallWhackHooks() {
    // The hooks let code that knows only the hook table change this scene's globals;
    // RegisterPlayScreens installs them.
    Hooks.setChanceLevel = [](int level) { chanceLevel = level; };
    Hooks.clearHitScore = [] {
        // Both go back together, so no difference is left for TakeHitPoints to take off the next
        // level.
        hitScore = 0;
        hitScoreTaken = 0;
    };
    Hooks.setShopInView = [](int inView) { ShopInView = inView; };
    Hooks.clearLevelCarryOver = [] {
        electricMole = {0, 0};
        for (WhackRoutineState& g : WhackGroups) g.dollarSpin = {0.0f, 0.0f};
    };
    Hooks.clearGameCarryOver = [] {
        // A chance period or next-level wait cut short by X would otherwise
        // shorten the next game's overview or its first next-level message.
        for (WhackRoutineState& g : WhackGroups) g.chanceTimer = 0;
        ResetNextLevelWait();
        // A battle game that ended with the mark on would hide the second
        // mole's dollar sign in the next game.
        battleMark = 0;
    };
}
