/*
 * Places the camera on each late update: straight on the player in play, or, in the map view, by
 * framing the whole grid once and then easing towards a pan target. Touch callbacks just record
 * the drag, and LateUpdate turns it into movement. currentStateInCamera chooses between framing
 * and panning; a screen resize or a closed map sets it back to Invalid, so the map is framed anew.
 * The game-state listener switches following on and off and parks the camera when play stops.
 */
#include "game/characters/CameraPlayerFollower.h"

#include "framework/input/TouchInputSystem.h"
#include "framework/input/TouchInputTranslator.h"
#include "game/characters/Player.h"
#include "game/level/GridDirection.h"
#include "game/level/Level.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/DisplayInfo.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

using Platform::Vector2;
using Platform::Vector3;
using Vog::Input::TouchInputSystem;
using Vog::Input::TouchInputTranslator;

// No gameplay manager counts as a closed map, so a placement left from a level that has gone is
// forgotten too.
bool IsMapViewOpen() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    return gameplay && gameplay->CurrentState() == GameplayState::MapView;
}

} // namespace

void CameraPlayerFollower::AfterEnable() {
    if (GameEventsManager::Prepared()) {
        AddGameStateListener();
        // Drops any placement remembered from before, so a map that is open now is framed again.
        currentStateInCamera = GameplayState::Invalid;
    }
    panningStartedToken = TouchInputTranslator::CameraPanningStarted.Add(
        [this](const Platform::Touch& touch) { OnPanningStarted(touch); });
    panningToken =
        TouchInputTranslator::CameraPanning.Add([this](const Platform::Touch& touch) { OnPanning(touch); });
    panningEndedToken =
        TouchInputTranslator::CameraPanningEnded.Add([this](const Platform::Touch&) { OnPanningEnded(); });
    StartRoutine(ForgetMapViewAtEndOfFrames());
}

void CameraPlayerFollower::OnDisable() {
    RemoveGameStateListener();
    // The callbacks capture this, so they have to come off here. The exchange empties each token
    // as it is handed over, so a second call has no old token to remove.
    TouchInputTranslator::CameraPanningStarted.Remove(std::exchange(panningStartedToken, {}));
    TouchInputTranslator::CameraPanning.Remove(std::exchange(panningToken, {}));
    TouchInputTranslator::CameraPanningEnded.Remove(std::exchange(panningEndedToken, {}));
    // The end of a pan in progress will not reach us any more.
    isCameraPanning = false;
}

void CameraPlayerFollower::LateUpdate() {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    if (!cameraFollowActive || !gameplay || !gameplay->player) {
        return;
    }
    if (!isCameraFollowerInitialized) {
        AddGameStateListener();
    }
    Platform::Object& camera = GetObject();
    const Vector3 playerPosition = gameplay->player->GetObject().Position();
    // CurrentState is the live state of the game, while currentStateInCamera below is what the
    // camera has already been placed for.
    if (gameplay->CurrentState() != GameplayState::MapView) {
        // The camera keeps its own depth, or it would sit in the player's plane.
        camera.SetPosition({playerPosition.x, playerPosition.y, camera.Position().z});
        return;
    }
    // The first late update of an open map takes the other branch, where CentreOnWholeGrid sets
    // this state; the following ones pan.
    if (currentStateInCamera == GameplayState::MapView) {
        PanTowardsTarget(*gameplay);
    } else if (camera.Position() != playerPosition && gameplay->CurrentRoom) {
        CentreOnWholeGrid(*gameplay);
    }
}

void CameraPlayerFollower::OnScreenResized(Platform::Vector2 /*size*/) {
    if (currentStateInCamera == GameplayState::MapView) {
        currentStateInCamera = GameplayState::Invalid;
    }
}

void CameraPlayerFollower::AddGameStateListener() {
    GameEventsManager* events = GameEventsManager::InstanceIfPresent();
    if (!events) {
        return;
    }
    gameStateToken = events->OnGameStateChanged.Add([this](GameStates state) { OnGameStateChanged(state); });
    // Kept, so the listener is taken off the very events it was added to.
    gameStateSource = events;
    isCameraFollowerInitialized = true;
}

void CameraPlayerFollower::RemoveGameStateListener() {
    // Null when no listener was added; then just the fields are reset.
    if (GameEventsManager* events = gameStateSource.Get()) {
        events->OnGameStateChanged.Remove(gameStateToken);
    }
    gameStateSource = nullptr;
    gameStateToken = {};
    isCameraFollowerInitialized = false;
}

void CameraPlayerFollower::OnGameStateChanged(GameStates state) {
    cameraFollowActive = state == GameStates::Game;
    if (!cameraFollowActive) {
        // LateUpdate returns early while following is off, so it does not pull the camera away
        // from here.
        GetObject().SetPosition(PARKED_POSITION);
    }
}

void CameraPlayerFollower::OnPanningStarted(const Platform::Touch& touch) {
    isCameraPanning = true;
    panningStartPosition = touch.position;
    // Equal to the start point, so the drag measures zero until the finger moves and the camera
    // does not jump.
    currentPosition = touch.position;
    cameraStartPosition = GetObject().Position();
}

void CameraPlayerFollower::OnPanning(const Platform::Touch& touch) {
    // Several moves within one frame still make one camera step, taken in LateUpdate from the
    // latest point.
    currentPosition = touch.position;
}

void CameraPlayerFollower::OnPanningEnded() {
    // targetPosition is kept, so the camera goes on easing towards it after the finger lifts.
    isCameraPanning = false;
}

void CameraPlayerFollower::PanTowardsTarget(const GameplayManager& gameplay) {
    Platform::Object& camera = GetObject();
    const Vector3 cameraPosition = camera.Position();
    // The target moves against the finger: with the camera starting at x 3 and the finger going
    // from world x 1 to 3, it is 3 + (1 - 3) = 1.
    if (isCameraPanning) {
        // Both points through the same view, so the camera's own travel cancels out: the world under the
        // finger stays under the finger.
        targetPosition =
            cameraStartPosition + (WorldPoint(panningStartPosition) - WorldPoint(currentPosition));
    }
    // With equal depths the smoothing below leaves z as it is.
    targetPosition.z = cameraPosition.z;
    if (const Level* level = gameplay.CurrentLevel.Get()) {
        // What the bounds hold is the point shown in the middle of the map's free area, which sits off
        // the screen's centre by the frame's offset. The origin is always inside, so min never
        // exceeds max.
        const LevelBounds bounds = level->GetWorldLevelBounds();
        const Vector2 offset = mapFrameOffset;
        // With bounds from -4 to 6 and an offset of 1, the target is held between -3 and 7.
        targetPosition.x = std::clamp(targetPosition.x, bounds.minX + offset.x, bounds.maxX + offset.x);
        targetPosition.y = std::clamp(targetPosition.y, bounds.minY + offset.y, bounds.maxY + offset.y);
    }
    // At a share of 0.5, a target 8 units away is 4 away after this frame, then 2, then 1.
    camera.SetPosition(cameraPosition + (targetPosition - cameraPosition) * PANNING_SMOOTHING);
}

void CameraPlayerFollower::CentreOnWholeGrid(const GameplayManager& gameplay) {
    Platform::Object& camera = GetObject();
    const MapViewFrame frame = Frame(gameplay);
    const Vector2 framed = frame.cameraPosition;
    mapFrameOffset = frame.offset;
    currentStateInCamera = GameplayState::MapView;
    Platform::Log::Info(Platform::Format(CENTRED_LOG, GridDirection::Text(framed)));
    cameraStartPosition = camera.Position();
    // The target is the camera's new place, so the next PanTowardsTarget has nothing to cover
    // unless a drag or the bounds move it.
    targetPosition = Vector3(framed, cameraStartPosition.z);
    camera.SetPosition(targetPosition);
}

MapViewFrame CameraPlayerFollower::Frame(const GameplayManager& gameplay) const {
    const Platform::Camera* own = GetObject().GetComponent<Platform::Camera>();
    return gameplay.FrameMapView(own ? own->PixelSize() : Platform::DisplayInfo::ScreenSize());
}

// Both ends of a drag are converted at the same near-plane depth, so their difference is a plain
// shift in world units.
Vector3 CameraPlayerFollower::WorldPoint(Vector2 screenPosition) const {
    if (const Platform::Camera* own = GetObject().GetComponent<Platform::Camera>()) {
        return TouchInputSystem::ScreenToWorld(screenPosition, *own, TouchInputSystem::NEAR_CLIP_PLANE);
    }
    return TouchInputSystem::ScreenToWorld(screenPosition, TouchInputSystem::NEAR_CLIP_PLANE);
}

Platform::Routine CameraPlayerFollower::ForgetMapViewAtEndOfFrames() {
    for (;;) {
        co_await Platform::Wait::EndOfFrame();
        // So the next map view is centred on its room again.
        if (currentStateInCamera == GameplayState::MapView && !IsMapViewOpen()) {
            currentStateInCamera = GameplayState::Invalid;
        }
    }
}
