/*
 * Turns a runner index into a figure description and then into a complete object. Look is a plain
 * table of colours and proportions; Build hands its result to the figure builder, adds the
 * components that go with the figure, and hangs the carried objects on the root and on the feet.
 * The carried objects are made once, up front and out of sight, so a power-up has only to switch
 * them on.
 */
#include "content/art/RunnerModels.h"

#include "content/art/FigureBuilder.h"
#include "content/art/FigurePoser.h"
#include "content/art/FigureRig.h"
#include "content/art/MeshBuilder.h"
#include "content/art/ModelParts.h"
#include "content/art/PropMeshes.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"

namespace art {

// The position in this list is the runner index, so it must stay in step with the cases of Look:
// entry 1 is Yomi here and case 1 there. A reordering in one place alone would give a template
// another runner's body.
const std::array<const char*, RunnerModels::COUNT> RunnerModels::TEMPLATE_NAMES = {
    "Runner1Zozeri", "Runner2Yomi", "Runner3Mazi", "Runner4Madam", "Runner5Jack", "Runner6Sonia"};

// Each case fills in only what sets the runner apart; a field it leaves out keeps the default of
// FigureLook. A changed default therefore reaches each runner that doesn't set that field, as with
// Jack's scale and girth.
FigureLook RunnerModels::Look(int index) {
    FigureLook look;
    switch (index) {
        case 1:
            // Yomi: sunflower-yellow top, coral skirt, two puffs of hair.
            look.name = "Yomi";
            look.skin = Rgb(150, 96, 62);
            look.hair = Rgb(28, 18, 14);
            look.top = Rgb(250, 200, 40);
            look.accent = Rgb(230, 80, 70);
            look.bottom = Rgb(235, 95, 85);
            look.shoes = Rgb(250, 245, 235);
            look.hairStyle = HairStyle::Puffs;
            look.skirtLength = 0.36f;
            look.scale = 0.94f;
            look.girth = 0.95f;
            return look;
        case 2:
            // Mazi: the elder in a red chief's cap, black top with gold, white beard.
            look.name = "Mazi";
            look.skin = Rgb(105, 66, 42);
            look.hair = Rgb(225, 222, 215);
            look.top = Rgb(30, 28, 30);
            look.accent = Rgb(225, 170, 40);
            look.bottom = Rgb(120, 80, 45);
            look.shoes = Rgb(70, 40, 25);
            look.headwear = Headwear::RedCap;
            look.headwearColour = Rgb(200, 25, 30);
            look.headwearAccent = Rgb(225, 170, 40);
            look.hairStyle = HairStyle::Short;
            look.beard = true;
            look.longSleeves = true;
            look.longTrousers = true;
            look.girth = 1.15f;
            return look;
        case 3:
            // Madam: royal purple wrapper and a tall gele with gold.
            look.name = "Madam";
            look.skin = Rgb(92, 56, 36);
            look.hair = Rgb(20, 14, 12);
            look.top = Rgb(120, 40, 150);
            look.accent = Rgb(240, 190, 50);
            look.bottom = Rgb(120, 40, 150);
            look.shoes = Rgb(240, 190, 50);
            look.headwear = Headwear::Gele;
            look.headwearColour = Rgb(150, 50, 175);
            look.headwearAccent = Rgb(245, 195, 55);
            look.hairStyle = HairStyle::None;
            look.skirtLength = 0.62f;
            look.longSleeves = false;
            look.girth = 1.08f;
            return look;
        case 4:
            // Jack: red hoodie, blue jeans, blue cap.
            look.name = "Jack";
            look.skin = Rgb(176, 120, 84);
            look.hair = Rgb(45, 28, 18);
            look.top = Rgb(215, 40, 40);
            look.accent = Rgb(245, 245, 245);
            look.bottom = Rgb(50, 80, 150);
            look.shoes = Rgb(250, 250, 250);
            look.headwear = Headwear::BaseballCap;
            look.headwearColour = Rgb(35, 90, 200);
            look.headwearAccent = Rgb(250, 250, 250);
            look.longSleeves = true;
            look.longTrousers = true;
            return look;
        case 5:
            // Sonia: teal tracksuit, ponytail, pink trainers.
            look.name = "Sonia";
            look.skin = Rgb(160, 104, 70);
            look.hair = Rgb(60, 30, 20);
            look.top = Rgb(20, 165, 160);
            look.accent = Rgb(250, 250, 250);
            look.bottom = Rgb(20, 140, 140);
            look.shoes = Rgb(245, 110, 170);
            look.hairStyle = HairStyle::Ponytail;
            look.longSleeves = true;
            look.longTrousers = true;
            look.scale = 0.96f;
            look.girth = 0.93f;
            return look;
        // Index 0 lands here together with values outside the table, such as -1 or 6, so the
        // function returns a filled-in look for any index.
        default:
            // Zozeri: green-and-white football kit, short black hair.
            look.name = "Zozeri";
            look.skin = Rgb(95, 58, 38);
            look.hair = Rgb(18, 12, 10);
            look.top = Rgb(20, 150, 70);
            look.accent = Rgb(250, 250, 250);
            look.bottom = Rgb(245, 245, 245);
            look.shoes = Rgb(20, 120, 60);
            look.hairStyle = HairStyle::Short;
            return look;
    }
}

// Meant to run once per root: only the animator is checked for first, and a second call would add
// another poser, shadow and set of carried objects. The figure has to be built before the feet are
// looked up further down.
void RunnerModels::Build(engine::GameObject& root, int index) {
    if (!root.GetComponent<engine::Animator>()) root.AddComponent<engine::Animator>();
    FigureBuilder::Build(root, Look(index));
    root.AddComponent<FigurePoser>();
    root.AddComponent<engine::BlobShadow>().radius = 0.6f;

    // The peel and both broomsticks are switched on and off as whole objects.
    ModelParts::Add(root, GROUNDNUT_PEEL, {0, 0, 0}, PropMeshes::PeelBoard()).SetActive(false);
    ModelParts::Add(root, BROOMSTICK, {0, 0.66f, 0}, PropMeshes::Broomstick()).SetActive(false);
    engine::GameObject& divine =
        ModelParts::Add(root, DIVINE_BROOMSTICK, {0, 0.66f, 0}, PropMeshes::DivineBroomstick());
    // The aura is given to the broomstick rather than to the root, and before the broomstick is
    // made inactive.
    PropMeshes::AddAura(divine, {0, 0, -0.7f}, 0.6f, Rgb(255, 220, 90));
    divine.SetActive(false);
    for (const char* footPath : {FigureRig::FOOT_LEFT, FigureRig::FOOT_RIGHT}) {
        engine::Transform* foot = root.transform().Find(footPath);
        // A figure without this foot path simply goes without that sandal; the other foot is still
        // handled.
        if (!foot) continue;
        engine::GameObject& sandal = ModelParts::Add(
            foot->gameObject(), footPath == FigureRig::FOOT_LEFT ? "SandalL" : "SandalR",
            {0, -0.02f, 0.05f}, PropMeshes::Sandal());
        sandal.setTag(SANDALS_TAG);
        // Only the renderer is off here, so showing the sandals means enabling their renderers;
        // SetActive, which works for the peel and the broomsticks, would change nothing visible.
        // The line relies on ModelParts::Add having put a MeshRenderer on the object.
        sandal.GetComponent<engine::MeshRenderer>()->setEnabled(false);
    }
}

}  // namespace art
