/*
 * Pairs model files with the style that decides how the preview compiles and draws them, and with
 * the textures their groups get. The rows hold addresses of the texture variables, not ids, so the
 * table may be built before any texture is loaded; the preview's start-up code follows the
 * pointers once loading is done. A row's path serves both as the file to read and as the key under
 * which the loaded model is stored. Row order also sets the place of a model on the contact
 * sheets.
 */
#include "model_table.h"

namespace preview {

// The rows are built on the first call and live until the program ends, so callers may keep
// pointers to single rows, as the preview does for its loaded models.
const std::vector<ModelRow>& ModelTable() {
  // Holds a position in a texture list without naming a texture. The row {z, &texLawnA, z} turns
  // into {0, texLawnA, 0}; leaving out the first entry would move the lawn from index 1 to index
  // 0.
  TextureId* z = nullptr;
  // Sheets take eighteen rows, so bomb.obj ends the first and bombsp.obj opens the second; a row
  // inserted earlier shifts all that follow. Paths must stay unique, since a later duplicate would
  // replace the stored model. A Shiny row must fill both fields after its list, colour first,
  // because the drawing code dereferences them.
  static const std::vector<ModelRow> rows = {
      {"data/molebasetop.obj", Style::Plain, {&texLawnA, &texLawnA}},
      {"data/seller.obj", Style::Plain, {z, z, &texFoodad, &texDeelecad, &texWormad, &texBombad}},
      {"data/sellerbutton.obj", Style::Plain, {}},
      {"data/sellerbuttonbr.obj", Style::Plain, {}},
      {"data/dollar.obj", Style::Plain, {&texDollar, &texDollar}},
      {"data/smallfloor.obj", Style::None, {}},
      {"data/arena.obj", Style::Plain, {&texLightwoodsmed, &texLightwoodsdark, &texLightwoodsdark, &texLightwoodsmed}},
      {"data/woodpole.obj", Style::Plain, {&texWoodpole}},
      {"data/statuebase.obj", Style::Plain, {&texWoodwbevel, &texWoodwbevel}},
      {"data/molestatue.obj", Style::Shiny, {}, &texYellowdark, &texLake},
      {"data/smallfloor01.obj", Style::Plain, {&texBrick, &texBrickd, &texBrickd, &texFloor01}},
      {"data/smallflooronly.obj", Style::Untextured, {}},
      {"data/hammerandskin01.obj", Style::Untextured, {}},
      {"data/hammersmall2.obj", Style::Untextured, {}},
      {"data/hammerhead01.obj", Style::Untextured, {}},
      {"data/cross.obj", Style::Untextured, {}},
      {"data/handtopush.obj", Style::Untextured, {}},
      {"data/bomb.obj", Style::Untextured, {}},
      {"data/bombsp.obj", Style::Untextured, {}},
      {"data/treasure.obj", Style::GroupLists,
       {&texWoodwbevel, &texWoodwbevel, &texWoodwbevel, &texWoodwbevel, &texWoodwbevellock, &texWoodwbevel, &texJewery}},
      {"data/molebase01a.obj", Style::Plain, {z, z, z, z, z, &texLawnA}},
      {"data/molebase01adetail.obj", Style::Plain, {z, z, z, z, z, &texLawnA}},
      {"data/molebase02.obj", Style::Plain, {z, &texLawnA, z}},
      {"data/basestat02.obj", Style::Plain, {z, &texLawnA, z, z}},
      {"data/basestat03.obj", Style::Plain, {z, z, &texLawnA, z}},
      // The level set-up gives the one-hole base the four-entry list of the square base.
      {"data/1holebase.obj", Style::Plain, {z, &texLawnA, &texStratum01, &texStratum01}},
      {"data/squarebase.obj", Style::Plain, {z, &texLawnA, &texStratum01, &texStratum01}},
      {"data/2holebaseA.obj", Style::Plain, {&texStratum02, z, &texLawnA, &texStratum02}},
      {"data/3holebase.obj", Style::Plain, {z, &texLawnA, &texStratum02, &texStratum02}},
      {"data/trianglebase3.obj", Style::Plain, {&texStratum02, z, &texLawnA, &texStratum02}},
      {"data/molebase01d.obj", Style::Plain, {&texStratum01, z, &texLawnA, &texStratum01}},
      {"data/lampbase.obj", Style::Plain, {}},
      {"data/lampbaseflat.obj", Style::Plain, {&texLightbasel}},
      {"data/ball.obj", Style::Shiny, {}, &texSpectex, &texLake},
      {"data/basesuur2e.obj", Style::Untextured, {}},
      {"data/lamp.obj", Style::Shiny, {}, &texGreendark, &texSpectex},
      {"data/lampg.obj", Style::None, {}},
      {"data/lampgbright.obj", Style::Glowing, {}},
      {"data/lampr.obj", Style::None, {}},
      {"data/lamprbright.obj", Style::Glowing, {}},
      {"data/ballsmall.obj", Style::Plain, {}},
      {"data/lampy.obj", Style::None, {}},
      {"data/lampybright.obj", Style::Glowing, {}},
      {"data/lampb.obj", Style::None, {}},
      {"data/lampbbright.obj", Style::Glowing, {}},
      {"data/longrlight.obj", Style::Glowing, {}},
      {"data/longglight.obj", Style::Glowing, {}},
      {"data/screen.obj", Style::Untextured, {}},
      {"data/boxblue1.obj", Style::None, {}},
      {"data/boxblue2.obj", Style::None, {}},
      {"data/boxblue3.obj", Style::None, {}},
      {"data/boxblue4.obj", Style::None, {}},
      {"data/boxblue5.obj", Style::None, {}},
  };
  return rows;
}

}  // namespace preview
