/*
 * Loads the game's static models at start-up and frees them again. LoadModelTable first loads
 * textures and font, then walks kRows: LoadRow reads a model, assigns its group textures and
 * compiles its list, and AfterRow does any set-up tied to that row. The keyframe sets, the blue
 * boxes and the remaining start-up steps follow. The results live in the global mdl and list
 * variables, which the layout hooks can retexture later and FreeLoadedAssets releases. Textures
 * have to come before the rows, because compiled lists record texture ids.
 */
#include "assets/modeltable.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "assets/animation.h"
#include "assets/font.h"
#include "assets/textures.h"
#include "core/geometry.h"
#include "core/log.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "platform/cardid.h"
#include "platform/glstate.h"

// The list macros used here also drive the teardown in FreeLoadedAssets, so a name added to one of
// them gets both its variable and its release.
#define TT_DEFINE_MODEL(name) Model* mdl##name = nullptr;
TT_LOADED_MODELS(TT_DEFINE_MODEL)
#undef TT_DEFINE_MODEL
#define TT_DEFINE_LIST(name) uint32_t list##name = 0;
TT_COMPILED_MODELS(TT_DEFINE_LIST)
#undef TT_DEFINE_LIST

uint32_t listBackdrop1 = 0;
uint32_t listBackdrop2 = 0;
// The lists from here on, and the two backdrops above, are not in TT_COMPILED_MODELS.
// FreeLoadedAssets names them one by one, so a new one has to be added there as well.
uint32_t listGlowQuad = 0;
uint32_t listLampGreen = 0;
uint32_t listLampRed = 0;
uint32_t listLampYellow = 0;
uint32_t listLampBlue = 0;

// One text per entry of GameInfo.highScores, at the same index, written at the start of
// LoadModelTable.
std::array<std::array<char, 6>, 6> highScoreTexts{};
// Optional start-up callbacks. Each is tested before its call, so one that is not set is skipped;
// they have to be set before LoadModelTable runs.
LoadTableSteps StartupSteps;
FloorBoxesRecord FloorBoxes;

namespace {

// Times of the latest LoadModelTable run, in seconds.
LoadTableTimes gTimes;

using Clock = std::chrono::steady_clock;
// Seconds since a start point. The steady clock does not jump when the system time is changed.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// ------------------------------------------------------------ the table

enum class Style { None, Model, Untextured, Glowing, Shiny, GroupLists };
// Set-up that has to run as soon as its row is loaded, because it uses that row's model or the
// ones before it.
enum class After { Nothing, PolygonOffset, SmallFloor, Bomb, Bases, ShinyLamps };

// The treasure row uses all seven. LoadRow copies textureCount entries into an array of this size
// without a check, so a longer row needs a larger value here.
constexpr int kMaxRowTextures = 7;

// One model file and what becomes of it: where the model and its list go, how it is compiled and
// what runs next.
struct Row {
    const char* file;
    Model** model;
    // May be null only for Style::None and Style::GroupLists; LoadRow writes through it unchecked
    // for the other styles.
    uint32_t* list;
    Style style;
    // Group textures in creation order; nullptr means texture 0. For the
    // shiny style: colour, then environment.
    int textureCount;
    // Entry k goes to the k-th created group, "default" being the first. In the seller row, the
    // default group and the next one get texture 0 and the third gets texFoodad.
    std::array<const TextureId*, kMaxRowTextures> textures;
    After after;
};

// Textures are read through pointers because their ids exist only once the
// texture table has run.
const Row kRows[] = {
    {"data/molebasetop.obj",
     &mdlMoleBaseTop,
     &listMoleBaseTop,
     Style::Model,
     2,
     {&texLawnA, &texLawnA},
     After::Nothing},
    {"data/seller.obj",
     &mdlSeller,
     &listSeller,
     Style::Model,
     6,
     {nullptr, nullptr, &texFoodad, &texDeelecad, &texWormad, &texBombad},
     After::Nothing},
    {"data/sellerbutton.obj", &mdlSellerButton, &listSellerButton, Style::Model, 0, {}, After::Nothing},
    {"data/sellerbuttonbr.obj", &mdlSellerButtonBr, &listSellerButtonBr, Style::Model, 0, {}, After::Nothing},
    {"data/dollar.obj", &mdlDollar, &listDollar, Style::Model, 2, {&texDollar, &texDollar}, After::PolygonOffset},
    {"data/smallfloor.obj", &mdlSmallFloor, nullptr, Style::None, 0, {}, After::SmallFloor},
    {"data/arena.obj",
     &mdlArena,
     &listArena,
     Style::Model,
     4,
     {&texLightwoodsmed, &texLightwoodsdark, &texLightwoodsdark, &texLightwoodsmed},
     After::Nothing},
    {"data/woodpole.obj", &mdlWoodPole, &listWoodPole, Style::Model, 1, {&texWoodpole}, After::Nothing},
    {"data/statuebase.obj",
     &mdlStatueBase,
     &listStatueBase,
     Style::Model,
     2,
     {&texWoodwbevel, &texWoodwbevel},
     After::Nothing},
    {"data/molestatue.obj",
     &mdlMoleStatue,
     &listMoleStatue,
     Style::Shiny,
     2,
     {&texYellowdark, &texLake},
     After::Nothing},
    {"data/smallfloor01.obj",
     &mdlSmallFloor01,
     &listSmallFloor01,
     Style::Model,
     4,
     {&texBrick, &texBrickd, &texBrickd, &texFloor01},
     After::Nothing},
    {"data/smallflooronly.obj", &mdlSmallFloorOnly, &listSmallFloorOnly, Style::Untextured, 0, {}, After::Nothing},
    {"data/hammerandskin01.obj", &mdlHammerAndSkin01, &listHammerAndSkin01, Style::Untextured, 0, {}, After::Nothing},
    {"data/hammersmall2.obj", &mdlHammerSmall2, &listHammerSmall2, Style::Untextured, 0, {}, After::Nothing},
    {"data/hammerhead01.obj", &mdlHammerHead01, &listHammerHead01, Style::Untextured, 0, {}, After::Nothing},
    {"data/cross.obj", &mdlCross, &listCross, Style::Untextured, 0, {}, After::Nothing},
    {"data/handtopush.obj", &mdlHandToPush, &listHandToPush, Style::Untextured, 0, {}, After::Nothing},
    {"data/bomb.obj", &mdlBomb, &listBomb, Style::Untextured, 0, {}, After::Bomb},
    {"data/bombsp.obj", &mdlBombSp, &listBombSp, Style::Untextured, 0, {}, After::Nothing},
    {"data/treasure.obj",
     &mdlTreasure,
     nullptr,
     Style::GroupLists,
     7,
     {&texWoodwbevel, &texWoodwbevel, &texWoodwbevel, &texWoodwbevel, &texWoodwbevellock, &texWoodwbevel, &texJewery},
     After::Nothing},
    {"data/molebase01a.obj",
     &mdlMoleBase01a,
     &listMoleBase01a,
     Style::Model,
     6,
     {nullptr, nullptr, nullptr, nullptr, nullptr, &texLawnA},
     After::Nothing},
    {"data/molebase01adetail.obj",
     &mdlMoleBase01aDetail,
     &listMoleBase01aDetail,
     Style::Model,
     6,
     {nullptr, nullptr, nullptr, nullptr, nullptr, &texLawnA},
     After::Nothing},
    {"data/molebase02.obj",
     &mdlMoleBase02,
     &listMoleBase02,
     Style::Model,
     3,
     {nullptr, &texLawnA, nullptr},
     After::Nothing},
    {"data/basestat02.obj",
     &mdlBaseStat02,
     &listBaseStat02,
     Style::Model,
     4,
     {nullptr, &texLawnA, nullptr, nullptr},
     After::Nothing},
    {"data/basestat03.obj",
     &mdlBaseStat03,
     &listBaseStat03,
     Style::Model,
     4,
     {nullptr, nullptr, &texLawnA, nullptr},
     After::Nothing},
    {"data/1holebase.obj",
     &mdlOneHoleBase,
     &listOneHoleBase,
     Style::Model,
     3,
     {nullptr, nullptr, &texLawnA},
     After::Nothing},
    {"data/squarebase.obj",
     &mdlSquareBase,
     &listSquareBase,
     Style::Model,
     4,
     {nullptr, &texLawnA, &texStratum01, &texStratum01},
     After::Nothing},
    {"data/2holebaseA.obj",
     &mdlTwoHoleBaseA,
     &listTwoHoleBaseA,
     Style::Model,
     4,
     {&texStratum02, nullptr, &texLawnA, &texStratum02},
     After::Nothing},
    {"data/3holebase.obj",
     &mdlThreeHoleBase,
     &listThreeHoleBase,
     Style::Model,
     4,
     {nullptr, &texLawnA, &texStratum02, &texStratum02},
     After::Nothing},
    {"data/trianglebase3.obj",
     &mdlTriangleBase3,
     &listTriangleBase3,
     Style::Model,
     4,
     {&texStratum02, nullptr, &texLawnA, &texStratum02},
     After::Nothing},
    // The base records take their start positions and hole offsets once
    // every base model is in.
    {"data/molebase01d.obj",
     &mdlMoleBase01d,
     &listMoleBase01d,
     Style::Model,
     4,
     {&texStratum01, nullptr, &texLawnA, &texStratum01},
     After::Bases},
    {"data/lampbase.obj", &mdlLampBase, &listLampBase, Style::Model, 0, {}, After::Nothing},
    {"data/lampbaseflat.obj", &mdlLampBaseFlat, &listLampBaseFlat, Style::Model, 1, {&texLightbasel}, After::Nothing},
    {"data/ball.obj", &mdlBall, nullptr, Style::None, 0, {}, After::Nothing},
    {"data/basesuur2e.obj", &mdlBaseSuur2e, &listBaseSuur2e, Style::Untextured, 0, {}, After::Nothing},
    {"data/lamp.obj", &mdlLamp, nullptr, Style::None, 0, {}, After::ShinyLamps},
    {"data/lampg.obj", &mdlLampG, nullptr, Style::None, 0, {}, After::Nothing},
    {"data/lampgbright.obj", &mdlLampGBright, &listLampGBright, Style::Glowing, 0, {}, After::Nothing},
    {"data/lampr.obj", &mdlLampR, nullptr, Style::None, 0, {}, After::Nothing},
    {"data/lamprbright.obj", &mdlLampRBright, &listLampRBright, Style::Glowing, 0, {}, After::Nothing},
    {"data/ballsmall.obj", &mdlBallSmall, &listBallSmall, Style::Model, 0, {}, After::Nothing},
    {"data/lampy.obj", &mdlLampY, nullptr, Style::None, 0, {}, After::Nothing},
    {"data/lampybright.obj", &mdlLampYBright, &listLampYBright, Style::Glowing, 0, {}, After::Nothing},
    {"data/lampb.obj", &mdlLampB, nullptr, Style::None, 0, {}, After::Nothing},
    {"data/lampbbright.obj", &mdlLampBBright, &listLampBBright, Style::Glowing, 0, {}, After::Nothing},
    {"data/longrlight.obj", &mdlLongRLight, &listLongRLight, Style::Glowing, 0, {}, After::Nothing},
    {"data/longglight.obj", &mdlLongGLight, &listLongGLight, Style::Glowing, 0, {}, After::Nothing},
    {"data/screen.obj", &mdlScreen, &listScreen, Style::Untextured, 0, {}, After::Nothing},
};
// Rows are loaded in table order and some After steps rely on it, so a new row must go ahead of
// the step that uses its model, and this count must grow with it.
static_assert(std::size(kRows) == 48, "one row per model file of the table");

// Kept apart from kRows because LoadModelTable reads these after the keyframe sets, and they need
// neither textures nor lists.
const std::array<std::pair<const char*, Model**>, 5> kBoxRows = {{
    {"data/boxblue1.obj", &mdlBoxBlue1},
    {"data/boxblue2.obj", &mdlBoxBlue2},
    {"data/boxblue3.obj", &mdlBoxBlue3},
    {"data/boxblue4.obj", &mdlBoxBlue4},
    {"data/boxblue5.obj", &mdlBoxBlue5},
}};

// Reads, textures and compiles one row, in that order. ReadModel ends the program when it fails,
// so the result needs no null check.
void LoadRow(const Row& row) {
    Model* model = ReadModel(row.file);
    *row.model = model;
    std::array<TextureId, kMaxRowTextures> ids{};
    // The pointers are followed only now, after the texture table has filled in the ids. Null
    // entries, and those past textureCount, stay 0.
    for (int i = 0; i < row.textureCount; ++i) ids[i] = row.textures[i] ? *row.textures[i] : 0;
    // Rows without textures keep the reader's group textures (all 0).
    if (row.textureCount > 0 && row.style != Style::Shiny) {
        // Must come before the compile below, which records each group's texture id in the list.
        // Shiny rows skip it, since their two ids are for the whole model and not for groups.
        AssignGroupTextures(model, ids.data(), row.textureCount);
    }
    switch (row.style) {
    case Style::None:
        break;
    case Style::Model:
        *row.list = CompileModel(model);
        break;
    case Style::Untextured:
        *row.list = CompileModelUntextured(model);
        break;
    case Style::Glowing:
        *row.list = CompileModelGlowing(model);
        break;
    case Style::Shiny:
        *row.list = CompileShinyModel(ids[0], ids[1], model);
        break;
    case Style::GroupLists:
        // The lists go into the model's own groups, so row.list is not used.
        CompileGroupLists(model);
        break;
    }
}

// One list per backdrop: four panels of 10.1 units side by side, so that
// neighbours overlap by 0.1 and no seam shows.
uint32_t CompileBackdrop(const std::array<TextureId, 4>& panels) {
    // The four texture ids are recorded in the list, so the textures must be loaded before this is
    // called.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    // Centre of the first panel. The others follow at -9.4, 0.6 and 10.6, so the strip reaches
    // from -24.45 to 15.65 in x.
    glTranslatef(-19.4f, 0.0f, 0.0f);
    for (size_t i = 0; i < panels.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, panels[i]);
        glBegin(GL_QUADS);
        glTexCoord2f(0.01f, 0.0f);
        glVertex3f(-5.05f, -5.05f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(5.05f, -5.05f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(5.05f, 5.05f, 0.0f);
        glTexCoord2f(0.01f, 1.0f);
        glVertex3f(-5.05f, 5.05f, 0.0f);
        glEnd();
        // There are only three steps between four panels, so the last panel moves nothing.
        if (i + 1 < panels.size()) glTranslatef(10.0f, 0.0f, 0.0f);
    }
    glPopMatrix();
    glEndList();
    return list;
}

// Runs directly after LoadRow for the same row, so the global model that a case names has already
// been read.
void AfterRow(After after) {
    switch (after) {
    case After::Nothing:
        break;
    case After::PolygonOffset:
        if (StartupSteps.checkPolygonOffset) StartupSteps.checkPolygonOffset();
        break;
    case After::SmallFloor:
        // The position has to be set before Insert, which adds it to the model's box to find the
        // floor region.
        SetModelPosition(mdlSmallFloor, 0.0f, -0.4f, 0.0f);
        FloorBoxes.Insert(*mdlSmallFloor);
        break;
    case After::Bomb:
        BombInfo.SetStartPos(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case After::Bases:
        SetUpBaseObjects();
        // The backdrops need no model, only texture ids, which are there before the first row.
        listBackdrop1 = CompileBackdrop({texBack1A, texBack1B, texBack1C, texBack1D});
        listBackdrop2 = CompileBackdrop({texBack2A, texBack2B, texBack2C, texBack2D});
        break;
    // Tied to the lamp.obj row, so mdlLamp is in. The four lists share its shape and the
    // environment texture and differ only in the colour texture.
    case After::ShinyLamps:
        // The coloured lamp files are read but never drawn: every lamp is the
        // one lamp shape with a colour texture.
        listLampGreen = CompileShinyModel(texGreendark, texSpectex, mdlLamp);
        listLampRed = CompileShinyModel(texReddark, texSpectex, mdlLamp);
        listLampYellow = CompileShinyModel(texYellowdark, texSpectex, mdlLamp);
        listLampBlue = CompileShinyModel(texBluedark, texSpectex, mdlLamp);
        break;
    }
}

// ------------------------------------------------------------ GL hooks

struct LayoutTarget {
    // Points at the global variables and not at their values, so a recompile can store the new
    // list name.
    Model** model;
    uint32_t* list;
};

LayoutTarget TargetOf(LayoutModel which) {
    switch (which) {
    case LayoutModel::SmallFloor01:
        return {&mdlSmallFloor01, &listSmallFloor01};
    case LayoutModel::SquareBase:
        return {&mdlSquareBase, &listSquareBase};
    case LayoutModel::OneHoleBase:
        return {&mdlOneHoleBase, &listOneHoleBase};
    case LayoutModel::ThreeHoleBase:
        return {&mdlThreeHoleBase, &listThreeHoleBase};
    }
    // A value outside the four cases gives null pointers, which the caller tests.
    return {nullptr, nullptr};
}

// Installed as Hooks.retextureModel. Without recompile only the groups' texture ids change, and
// the existing list keeps drawing with the ids it recorded.
void RetextureLayoutModel(LayoutModel which, const uint32_t* ids, int count, bool recompile) {
    const LayoutTarget t = TargetOf(which);
    // Before start-up or after teardown there is nothing to change.
    if (t.model == nullptr || *t.model == nullptr) return;
    AssignGroupTextures(*t.model, ids, count);
    if (recompile) {
        // The old list is deleted first, as its name is lost once the new one is stored.
        if (*t.list != 0) glDeleteLists(*t.list, 1);
        *t.list = CompileModel(*t.model);
    }
}

// Installed as Hooks.setLight0. GL reads four floats from each pointer.
void SetLight0(const float ambient[4], const float diffuse[4]) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
}

// Copies the ids as they are now, so it has to follow LoadGameTextures; an id that changes later
// does not reach LayoutTextures by itself.
void CopyLayoutTextures() {
    LayoutTextures.brick = texBrick;
    LayoutTextures.brickd = texBrickd;
    LayoutTextures.floor01 = texFloor01;
    LayoutTextures.brickbrwn = texBrickbrwn;
    LayoutTextures.brickbrwndk = texBrickbrwndk;
    LayoutTextures.floor02 = texFloor02;
    LayoutTextures.lawnA = texLawnA;
    LayoutTextures.stratum01 = texStratum01;
    LayoutTextures.stratum02 = texStratum02;
}

// Zeroing the caller's variable makes a second call harmless and marks the list as gone.
void DeleteList(uint32_t& list) {
    if (list != 0) glDeleteLists(list, 1);
    list = 0;
}

}  // namespace

// The reference is to the live record, so the next LoadModelTable run changes what it shows.
const LoadTableTimes& LastLoadTableTimes() { return gTimes; }

// ------------------------------------------------------------ floor boxes

namespace {
// Compares x and z only, so height plays no part. Touching edges count as inside.
bool Contains(const ModelBox& region, const ModelBox& box) {
    return box.minX >= region.minX && box.minZ >= region.minZ && box.maxX <= region.maxX && box.maxZ <= region.maxZ;
}

// Grows the slot's union box by one object and counts it. The centre and radius are worked out
// again from the new limits.
void AddToSlot(FloorBoxSlot& slot, const ModelBox& box) {
    ModelBox& u = slot.objects;
    u.minX = std::min(u.minX, box.minX);
    u.minY = std::min(u.minY, box.minY);
    u.minZ = std::min(u.minZ, box.minZ);
    u.maxX = std::max(u.maxX, box.maxX);
    u.maxY = std::max(u.maxY, box.maxY);
    u.maxZ = std::max(u.maxZ, box.maxZ);
    u.centreX = (u.minX + u.maxX) * 0.5f;
    u.centreY = (u.minY + u.maxY) * 0.5f;
    u.centreZ = (u.minZ + u.maxZ) * 0.5f;
    // Half the box's size on each axis, so the radius is half its diagonal. A box of 2 by 4 by 4
    // gives 1, 2 and 2, and a radius of 3.
    const float dx = u.maxX - u.centreX, dy = u.maxY - u.centreY, dz = u.maxZ - u.centreZ;
    u.radius = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Only a zero is changed; any other value of occupied is kept.
    if (slot.occupied == 0) slot.occupied = 1;
    // The union starts empty: the first object defines it exactly.
    if (slot.count == 0) u = box;
    ++slot.count;
}
}  // namespace

// Finds the floor region for a model at its current position and adds the model's box to it. The
// search has two levels: slots 1 to 4, then the four slots below the one that fitted. The result
// is the deepest slot that holds the whole box, or 0 if none does.
uint32_t FloorBoxesRecord::Insert(const Model& model) {
    // Works on a copy, so the model's own bounds stay relative to its origin. The radius needs no
    // change, since moving a box does not resize it.
    ModelBox box = model.bounds;
    box.minX += model.positionX;
    box.minY += model.positionY;
    box.minZ += model.positionZ;
    box.maxX += model.positionX;
    box.maxY += model.positionY;
    box.maxZ += model.positionZ;
    box.centreX += model.positionX;
    box.centreY += model.positionY;
    box.centreZ += model.positionZ;

    uint32_t top = 0;
    // The first fitting slot wins. A box that crosses the border between regions fits none of them
    // and leaves top at 0.
    for (uint32_t a = 1; a <= 4; ++a) {
        if (Contains(slots[a].region, box)) {
            AddToSlot(slots[a], box);
            top = a;
            break;
        }
    }
    uint32_t result = top;
    for (uint32_t j = 1; j <= 4; ++j) {
        // The slots below top start at 4 * top + 1: for top 2 they are 9 to 12, and for top 4 they
        // end at 20. With top 0 this tests slots 1 to 4 again, which have just failed, so the
        // result stays 0.
        FloorBoxSlot& sub = slots[4 * top + j];
        if (Contains(sub.region, box)) {
            // The box is now counted in both the upper slot and this one.
            AddToSlot(sub, box);
            result = 4 * top + j;
            break;
        }
    }
    LogMessage("object was to be in floorbox %u \n", result);
    return result;
}

// ------------------------------------------------------------ the loader

int LoadModelTable() {
    const Clock::time_point start = Clock::now();
    // Models are timed in two parts that are added together, so the figures of an earlier load
    // have to be cleared first.
    gTimes = LoadTableTimes{};

    // High-score texts; the two-player win counts start from 0 every run.
    GameInfo.highScores[4] = 0;
    // Cleared before the loop below, so that the texts show the new zeros.
    GameInfo.highScores[5] = 0;
    for (size_t i = 0; i < highScoreTexts.size(); ++i) {
        FormatNumber5(highScoreTexts[i].data(), GameInfo.highScores[i]);
    }

    // Card identification and the detail defaults it chooses.
    vendorId = IdentifyVendor();
    rendererId = IdentifyRenderer();
    ApplyDetailDefaults();

    // The layout routines reach GL through these from now on.
    Hooks.setLight0 = SetLight0;
    // Safe to install before the models exist, because RetextureLayoutModel returns while the
    // model pointer is null.
    Hooks.retextureModel = RetextureLayoutModel;

    // Textures and font.
    Clock::time_point phase = Clock::now();
    // Set ahead of LoadGameTextures so that the query is in place while the textures load.
    SetTextureExtensionQuery(ExtensionSupported);
    const int texturesOk = LoadGameTextures();
    CopyLayoutTextures();
    // When the textures failed, the font is not tried. Either failure ends the load here with
    // result 0, before any model is read, and with the times so far filled in.
    if (texturesOk == 0 || !LoadFontTexture()) {
        gTimes.textures = Since(phase);
        gTimes.total = Since(start);
        return 0;
    }
    BuildFont();
    gTimes.textures = Since(phase);

    // Lights, render states and the fixed draw state.
    InitLights();
    SetRenderStates();
    BuildInvSqrtTable();
    SetDefaultDrawState();

    // The static models, with the set-ups that follow some rows.
    phase = Clock::now();
    // Each row's follow-up runs before the next row is read, so it can use this row and the
    // earlier ones but none of the later ones.
    for (const Row& row : kRows) {
        LoadRow(row);
        AfterRow(row.after);
    }
    gTimes.models += Since(phase);

    // The keyframe sets and the objects placed between them.
    phase = Clock::now();
    LoadMoleFrameSet();
    LoadMolemanASet();
    MoleInfoEating.SetStartPos(-1.7f, 1.25f, -4.55f);
    LoadTulipSet();  // writes its steps first
    // Comes after LoadTulipSet, so the tulip set is already loaded when the tulips are placed.
    PlaceTulips();
    // The helpers' steps are written even where the helper is not installed.
    WriteSteps(&animFemMorph, kHelperKeys, HelperStep);
    if (GameInfo.womanHelperInstalled) LoadFemMorphSet();
    HelperInfo.SetStartPos(1.9f, -0.2f, -4.0f);
    WriteSteps(&animManMorph, kHelperKeys, HelperStep);
    if (GameInfo.manHelperInstalled) LoadManMorphSet();
    // Compiled inside this phase, so its time counts towards the animations.
    listGlowQuad = CompileGlowQuad();
    LoadMoleBattleSet();
    SetUpFighterKeyPoints();
    gTimes.animations = Since(phase);

    // The blue boxes have no lists.
    phase = Clock::now();
    // A missing file ends the program inside ReadModel, so the pointers stored here are valid.
    for (const auto& [file, model] : kBoxRows) *model = ReadModel(file);
    gTimes.models += Since(phase);

    // Sound loop and sparks, random seed, smoke, remaining objects.
    if (StartupSteps.startHum) StartupSteps.startHum();
    if (StartupSteps.initSparks) StartupSteps.initSparks();
    // Seeded between the sparks and the smoke: rand calls made by initSparks come before the seed,
    // and those made by createSmokePuffs follow it.
    std::srand(StartupSeed());
    if (StartupSteps.createSmokePuffs) StartupSteps.createSmokePuffs();
    ShopInfo.SetPressSpeed(0.0f, 0.0f, 0.0001f);
    SetUpFirstLevel();

    gTimes.total = Since(start);
    // What the three timed phases leave over, such as lights, sound and the first level. With a
    // total of 5 s and phases of 1, 2 and 1.5 s, the rest is 0.5 s.
    gTimes.rest = gTimes.total - gTimes.textures - gTimes.models - gTimes.animations;
    return 1;
}

// Releases the keyframe sets, then the display lists, then the models. The GL context must still
// be current, because the lists are deleted through it.
void FreeLoadedAssets() {
    FreeMoleFrameSet();
    FreeMolemanASet();
    FreeTulipSet();
    FreeFemMorphSet();
    FreeManMorphSet();
    FreeMoleBattleSet();

    // Display lists first: the treasure's lists live in its groups.
    if (mdlTreasure != nullptr) {
        // These names are stored only in the group records, so they would be lost if the model
        // were freed first.
        for (ModelGroup* g = mdlTreasure->groups; g != nullptr; g = g->next) DeleteList(g->displayList);
    }
// Covers the lists that belong to table models. A list that was never compiled is still 0 and is
// skipped by DeleteList.
#define TT_DELETE_LIST(name) DeleteList(list##name);
    TT_COMPILED_MODELS(TT_DELETE_LIST)
#undef TT_DELETE_LIST
    for (uint32_t* list : {&listBackdrop1, &listBackdrop2, &listGlowQuad, &listLampGreen, &listLampRed, &listLampYellow,
                           &listLampBlue}) {
        DeleteList(*list);
    }
#define TT_FREE_MODEL(name) \
    FreeModel(mdl##name);   \
    mdl##name = nullptr;
    // Setting each pointer to null afterwards is what lets RetextureLayoutModel see that the model
    // is gone, instead of using freed memory.
    TT_LOADED_MODELS(TT_FREE_MODEL)
#undef TT_FREE_MODEL
    FloorBoxes.Clear();
}
