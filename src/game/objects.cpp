/*
 * Assigns a freshly constructed object over each global record, so the member defaults in the
 * record types double as the reset values. Such an assignment leaves static members alone, which
 * is why they are written out by hand beside the record they belong to; a new static needs its own
 * line here.
 */
#include "game/objects.h"

#include "game/bases.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "game/timers.h"

void ResetGameObjects() {
    GameInfo = GameInfoRecord(50);
    GameInfoRecord::WaitArmed = 0;
    LevelInfo = LevelInfoRecord{};
    MoleActivity = 100;
    bgotgameovertime = 0;

    BaseOneHoleInfo1 = BaseOneHoleInfo{};
    BaseTwoHoleInfo1 = BaseTwoHoleInfo{};
    BaseTwoHoleInfo2 = BaseTwoHoleInfo{};
    BaseThreeHoleInfo1 = BaseThreeHoleInfo{};
    BaseThreeHoleInfo2 = BaseThreeHoleInfo{};
    BaseFourHoleInfo1 = BaseFourHoleInfo{};
    BaseFiveHoleInfo1 = BaseFiveHoleInfo{};
    BackdropSet = 1;

    // Six is also the constructor's default slot count, though the hole set-up for a whack game
    // fills only slots 0 to 4.
    MoleInfoMultiPos1 = MoleInfoMultiPos(6);
    MoleInfoMultiPos2 = MoleInfoMultiPos(6);
    MoleInfoMultiPos::TopReachedTick = 0;
    MoleInfoEating = MoleEatingRecord{};
    MoleEatingRecord::WalkEndTick = 0;
    // This clears the tulip positions to the origin as well, so the row has to be placed again
    // afterwards.
    Tulips = {};

    // These arguments repeat the ones in the timer definitions; change both together.
    HitFrames = FrameSequencer(7, 0);
    ImpactFrames = FrameSequencer(3, 0);
    BlinkTimer1 = BlinkTimer{};
    DelayTimer1 = BlinkTimer{};
    DelayTimer2 = BlinkTimer{};
    FpsAverage = RunningAverage{};
    TitleSlideInfo = TitleSlideRecord{};

    PlayerInfo = PlayerInfoRecord{};
    ShopInfo = ShopInfoRecord{};
    BombInfo = BombInfoRecord{};
    BombInfoRecord::blastFresh = 1;
    BombInfoRecord::blastTick = 0;
    SparkBurstInfo = SparkBurstRecord{};
    MedalInfo1 = MedalInfo{};
    MedalInfo2 = MedalInfo{};
    TallyInfo = TallyInfoRecord{};
    HelperInfo = HelperInfoRecord{};

    MoleFighterInfo = MoleFighterRecord{};
    MoleFighterRecord::ThinkShared = MoleFighterRecord::ThinkMemory{};
    MoleFighterRecord::Think2Shared = MoleFighterRecord::ThinkMemory{};
    MoleFighterRecord::MidChooseNow = 0;
    MoleFighterRecord::NearChooseNow = 0;
    MoleFighterRecord::HitLatch = 0;
    MoleFighterRecord::HitTick = 0;
    BattleInfo = BattleInfoRecord{};
}
