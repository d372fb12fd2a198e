// No blind leaps: every level is played by its planned run (content/replays/levelN.rec), and for
// each time the character leaves the ground (a jump, or a step off an edge) the near edge of the
// ground where it next stands must be inside the view shown with the character standing still at
// the take-off edge (as far towards the landing as that ground goes), facing the landing: the
// camera settled on its look-ahead point and the view framed as ViewFraming frames it there. The
// planned runs finish their levels, so their leaps include every gap the route needs. The view is
// the 16:9 one the runs were recorded in; a wider phone shows more, never less.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/level/camera_controller.h"
#include "game/level/player_controller.h"
#include "game/level/view_framing.h"
#include "game/progress/level_select.h"
#include "game/state/level_table.h"
#include "game/state/shared_values.h"
#include "game/types.h"
#include "platform/automation/input_recording.h"
#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"

namespace zh::game::testing {
namespace {

namespace fs = std::filesystem;

// The character's half size (its box of 3.6 × 4 at the scale 0.25122) and a margin round it, world
// units: the whole character, with some ground round its feet, must be in view at the landing.
constexpr Vec2 seenAround{0.45f + 0.5f, 0.5f + 0.5f};

struct Leap {
    int frame = 0;       // the last frame on the ground
    int frames = 0;      // in the air
    Vec2 from, to;       // where the character stood before and after (centre), world units
    Vec2 edge;           // the take-off edge: as far towards `to` as it can stand on that ground
    Vec2 landing;        // the near edge of the ground it lands on
    Vec2 viewCentre;     // the view settled on the character standing at `edge`, facing `to`
    Vec2 viewHalf;       // half the view's width and height
};

bool inside(Vec2 p, Vec2 centre, Vec2 half) {
    return std::fabs(p.x - centre.x) + seenAround.x <= half.x && std::fabs(p.y - centre.y) + seenAround.y <= half.y;
}

// A level with the real content, started as its recording starts.
struct PlayedLevel {
    explicit PlayedLevel(const InputRecording& recording)
        : content(fs::path(ZH_SOURCE_DIR) / "content", registry), replay(recording) {
        shared = {};
        registerPlatformTypes(registry);
        registerGameTypes(registry);
        std::string error;
        if (!content.open(error)) throw std::runtime_error(error);
        engine.setStore(store.get());
        engine.setContent(&content);
        content.attach(engine.scenes());
        beginLevelRun(engine, recording.scene);
        if (!engine.scenes().loadNow(recording.scene)) throw std::runtime_error(engine.scenes().lastError());
    }

    Registry registry;
    ContentLibrary content;
    std::unique_ptr<Store> store = Store::inMemory();
    Engine engine{{.sound = false, .seed = 1}};
    InputReplay replay;
};

// Probes of the level's ground, as the character's feet and front meet it.
struct Ground {
    PhysicsWorld& world;
    LayerMask layers;
    static constexpr float feet = 0.5f, halfWidth = 0.45f;
    bool under(Vec2 centre) {
        return world.overlapArea({centre.x - 0.05f, centre.y - feet - 0.2f}, {centre.x + 0.05f, centre.y - feet - 0.02f},
                                 layers);
    }
    bool wall(Vec2 centre, float side) {
        float front = centre.x + side * halfWidth;
        return world.overlapArea({front, centre.y - feet + 0.1f}, {front + side * 0.05f, centre.y + feet}, layers);
    }
    // From `start`, as far as the character can go by `side` with ground under its centre.
    Vec2 edgeFrom(Vec2 start, float side, float reach) {
        Vec2 at = start;
        for (float step = 0.05f; step <= reach; step += 0.05f) {
            Vec2 next{start.x + side * step, start.y};
            if (!under(next) || wall(next, side)) break;
            at = next;
        }
        return at;
    }
};

// Frames in the air below which the ground probe only lost touch for a moment (a platform that
// starts to move under the character): a real hop lasts 20 frames or more.
constexpr int shortestLeap = 6;

// Every leap of the level's planned run that ends on the ground again.
std::vector<Leap> leapsOf(int level) {
    const std::string scene = "Level " + std::to_string(level);
    std::string error;
    auto recording = readRecording(fs::path(ZH_SOURCE_DIR) / "content" / "replays" /
                                       ("level" + std::to_string(level) + ".rec"),
                                   error);
    if (!recording) throw std::runtime_error(error);
    log().setEcho(false);
    PlayedLevel played(*recording);
    std::vector<Leap> leaps;
    bool wasOnGround = false, airborne = false;
    Leap current;
    Vec2 standing;
    struct Side {
        Vec2 edge;
        ViewFrame frame;
    } sides[2];  // at the take-off, towards the right and the left
    Ref<GameObject> playerRef, cameraRef;  // by reference: a ride makes the character a platform's child
    for (int frame = 0; !played.replay.done(); ++frame) {
        played.replay.step(played.engine);
        const Scene* active = played.engine.scenes().active();
        if (!active || active->name() != scene || played.engine.time().timeScale() != 1) continue;
        if (!playerRef.get()) {
            if (GameObject* found = played.engine.scenes().find("Player")) playerRef = found->ref();
            if (GameObject* found = played.engine.scenes().find("Main Camera")) cameraRef = found->ref();
        }
        GameObject* player = playerRef.get();
        GameObject* cameraObject = cameraRef.get();
        if (!player || !cameraObject) continue;
        auto* controller = player->get<PlayerController>();
        auto* follow = cameraObject->get<CameraController>();
        auto* camera = cameraObject->get<Camera>();
        auto* framing = cameraObject->get<ViewFraming>();
        if (!controller || !follow || !camera || !framing) continue;
        Ground ground{played.engine.physics(), framing->ground};
        Vec2 at = player->transform().position().xy();
        bool onGround = controller->onGround();
        if (onGround && airborne) {
            airborne = false;
            if (frame - current.frame < shortestLeap) continue;  // a bump on a lift, not a leap
            current.to = at;
            current.frames = frame - current.frame;
            float facing = current.to.x >= current.from.x ? 1.0f : -1.0f;
            const Side& side = sides[facing > 0 ? 0 : 1];
            current.edge = side.edge;
            current.landing = ground.edgeFrom(at, -facing, std::fabs(at.x - side.edge.x));
            current.viewCentre = Vec2{current.edge.x + facing * follow->offset, current.edge.y} + side.frame.shift;
            current.viewHalf = camera->halfExtent() * side.frame.zoom;
            leaps.push_back(current);
        }
        if (!onGround && wasOnGround && !airborne) {
            airborne = true;
            current = {};
            current.frame = frame - 1;
            current.from = standing;
            float gravity = played.engine.physics().gravity().y;
            for (int i = 0; i < 2; ++i) {
                float facing = i == 0 ? 1.0f : -1.0f;
                sides[i].edge = ground.edgeFrom(standing, facing, 3);
                sides[i].frame =
                    framing->settledAt(sides[i].edge - Vec2{0, framing->feet}, facing, gravity, true);
            }
        }
        if (onGround) standing = at;
        wasOnGround = onGround;
    }
    log().setEcho(true);
    return leaps;
}

struct LandingsInView : ::testing::TestWithParam<int> {};

TEST_P(LandingsInView, EveryLeapOfThePlannedRunLandsInsideTheViewFromItsTakeOffEdge) {
    const int level = GetParam();
    std::vector<Leap> leaps = leapsOf(level);
    EXPECT_GT(leaps.size(), 3u) << "the planned run of level " << level << " makes hardly any leap";
    for (const Leap& l : leaps) {
        std::ostringstream what;
        what << "level " << level << ", frame " << l.frame << " (" << l.frames << " in the air): from (" << l.from.x
             << ", " << l.from.y << "), edge (" << l.edge.x << ", " << l.edge.y << ") to (" << l.to.x << ", " << l.to.y
             << "), landing edge (" << l.landing.x << ", " << l.landing.y << "); view centre (" << l.viewCentre.x
             << ", " << l.viewCentre.y << ") half (" << l.viewHalf.x << ", " << l.viewHalf.y << ")";
        EXPECT_TRUE(inside(l.landing, l.viewCentre, l.viewHalf)) << what.str();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LandingsInView, ::testing::Range(1, levelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace zh::game::testing
