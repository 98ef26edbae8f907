/*
 * Checks how game objects are found, made from templates, held by handles and destroyed. Lookups
 * skip inactive objects unless told otherwise, and a parent passes both its inactivity and its
 * destruction on to its children. Destruction is asked for at once but carried out at the end of a
 * frame, so the tests step the harness before they look for its effect.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/SceneHarness.h"

using engine::GameObject;
using engine::Ref;
using engine::SceneHarness;

namespace {

class Marker : public engine::Component {
  public:
    int value = 0;
    // Starts at -1 so that an Awake that never ran can be told from one that saw the default value
    // 0.
    int valueSeenInAwake = -1;
    void Awake() override { valueSeenInAwake = value; }
};

engine::Template Coin() {
    return {"Coin", [](GameObject& root) {
                root.setTag("ASA");
                // The value is set after AddComponent returns. Awake can see it only because
                // Instantiate holds Awake back until this function has finished.
                root.AddComponent<Marker>().value = 7;
                // Parented to the root, so the glint is moved and turned along with the place
                // where the coin is made.
                GameObject& glint = root.engine().CreateObject("Glint", &root.transform());
                glint.transform().setLocalPosition({0, 1, 0});
            }};
}

}  // namespace

TEST(Objects, FindsByTagNameAndChildName) {
    SceneHarness h;
    h.Build([](engine::Engine& e) {
        GameObject& runner = e.CreateObject("Runner");
        runner.setTag("Player");
        e.CreateObject("Sandal", &runner.transform()).setTag("Palms");
        e.CreateObject("Sandal2", &runner.transform()).setTag("Palms");
    });
    GameObject* runner = GameObject::FindWithTag("Player");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->name(), "Runner");
    EXPECT_EQ(GameObject::FindWithTag("player"), nullptr) << "tags compare case-sensitively";
    // Counts both children, so the search reaches below the root objects.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Palms").size(), 2u);
    EXPECT_EQ(GameObject::Find("Sandal2")->tag(), "Palms");
    EXPECT_NE(runner->transform().Find("Sandal"), nullptr);
    EXPECT_EQ(runner->transform().Find("Missing"), nullptr);

    // Only the parent is switched off; the sandals keep their own setting and still drop out of
    // the search.
    runner->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Palms").empty())
        << "children of an inactive object are inactive";
}

TEST(Objects, TemplateCreatesCloneAtPlaceWithFieldsSetBeforeAwake) {
    SceneHarness h;
    engine::Template coin = Coin();
    GameObject& made = h.engine().Instantiate(
        coin, {1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(made.name(), "Coin(Clone)");
    EXPECT_EQ(made.tag(), "ASA");
    EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(made.GetComponent<Marker>()->valueSeenInAwake, 7);
    // The child sits one unit above its turned parent.
    glm::vec3 glint = made.transform().Find("Glint")->position();
    // The turn is about the y axis, so it leaves the offset (0, 1, 0) as it is: 2 + 1 = 3.
    EXPECT_NEAR(glint.y, 3.0f, 1e-5f);
}

TEST(Objects, TemplateUnderParentFollowsParent) {
    SceneHarness h;
    GameObject& holder = h.engine().CreateObject("Holder");
    holder.transform().setPosition({0, 0, 10});
    GameObject& made = h.engine().Instantiate(Coin(), holder.transform());
    EXPECT_EQ(made.transform().parent(), &holder.transform());
    // The template gives no offset, so the clone sits exactly on its holder and moves with it from
    // 10 to 20.
    EXPECT_EQ(made.transform().position(), glm::vec3(0, 0, 10));
    holder.transform().setPosition({0, 0, 20});
    EXPECT_EQ(made.transform().position(), glm::vec3(0, 0, 20));
}

TEST(Objects, HandlesReadNullOnceTheTargetIsDestroyedAtFrameEnd) {
    SceneHarness h;
    GameObject& arrow = h.engine().CreateObject("Arrow");
    auto& probe = arrow.AddComponent<Probe>();
    GameObject& feather = h.engine().CreateObject("Feather", &arrow.transform());
    // After the step below the plain references arrow, probe and feather no longer point to living
    // objects; just these handles may be asked.
    Ref<GameObject> arrowRef(arrow);
    Ref<Probe> probeRef(probe);
    Ref<GameObject> childRef(feather);

    h.engine().Destroy(arrow);
    h.engine().Destroy(arrow);  // asking twice is harmless
    EXPECT_TRUE(arrowRef) << "destruction waits for the end of the frame";
    h.Step();
    EXPECT_FALSE(arrowRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // A handle whose target is gone must also compare equal to nullptr, not just read as false.
    EXPECT_TRUE(arrowRef == nullptr);

    // A new object in the freed slot is not mistaken for the old one.
    h.engine().CreateObject("Other");
    EXPECT_FALSE(arrowRef);
}

TEST(Objects, DelayedDestroyCountsGameTime) {
    SceneHarness h;
    Ref<GameObject> tile(h.engine().CreateObject("Tile"));
    h.engine().Destroy(*tile, 1.0f);
    // The delay is 1.0 s: 0.9 s pass here, the 2 s at time rate 0 add nothing, and the last 0.2 s
    // make 1.1.
    h.StepSeconds(0.9);
    EXPECT_TRUE(tile);
    h.engine().time().setTimeScale(0.0f);
    h.StepSeconds(2.0);
    EXPECT_TRUE(tile) << "no game time passes while the time rate is 0";
    h.engine().time().setTimeScale(1.0f);
    h.StepSeconds(0.2);
    EXPECT_FALSE(tile);
}

TEST(Objects, DestroyingAChildLeavesTheParent) {
    SceneHarness h;
    GameObject& runner = h.engine().CreateObject("Runner");
    GameObject& peel = h.engine().CreateObject("Peel", &runner.transform());
    h.engine().Destroy(peel);
    h.Step();
    // The parent must let go of the child's transform, or its list would keep an entry for a
    // destroyed object.
    EXPECT_EQ(runner.transform().childCount(), 0);
    EXPECT_EQ(GameObject::Find("Runner"), &runner);
}

TEST(Objects, ComponentsAreFoundOnObjectsAndChildren) {
    SceneHarness h;
    GameObject& runner = h.engine().CreateObject("Runner");
    GameObject& model = h.engine().CreateObject("Model", &runner.transform());
    model.AddComponent<Marker>();
    // GetComponent looks at the object itself and never at its children.
    EXPECT_EQ(runner.GetComponent<Marker>(), nullptr);
    EXPECT_NE(runner.GetComponentInChildren<Marker>(), nullptr);
    model.SetActive(false);
    EXPECT_EQ(runner.GetComponentInChildren<Marker>(), nullptr);
    // The argument true brings in inactive children, which the plain call above leaves out.
    EXPECT_NE(runner.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(h.engine().FindObjectOfType<Marker>(), nullptr);
}
