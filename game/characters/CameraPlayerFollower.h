#pragma once
// CameraPlayerFollower: moves the camera it sits on. In play it stays on the player; in the map view it
// starts framing the whole grid and follows a one-finger drag, smoothly and inside the level's bounds.
// Outside a level it rests at a fixed spot.

#include "framework/managers/ComponentWrapper.h"
#include "game/turn/GameStates.h"
#include "game/turn/GameplayState.h"
#include "game/turn/MapViewFrame.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/Input.h"

#include <string_view>

class GameEventsManager;
class GameplayManager;

class CameraPlayerFollower : public Vog::Managers::ComponentWrapper {
public:
    // Where the camera waits while no level is in play.
    static constexpr Platform::Vector3 PARKED_POSITION{0, 1, -5};
    // The share of the remaining way to the pan target covered each frame.
    static constexpr float PANNING_SMOOTHING = 0.5f;
    static constexpr std::string_view CENTRED_LOG =
        "<color=#FFAA00>Set camera position to {0}</color>";

    // World; where the camera heads in the map view.
    Platform::Vector3 targetPosition;
    // Screen pixels; the panning finger's latest position.
    Platform::Vector2 currentPosition;
    // Screen pixels; where the panning finger went down.
    Platform::Vector2 panningStartPosition;
    // World; the camera's position when the pan began.
    Platform::Vector3 cameraStartPosition;
    // Only while the application is in its game state.
    bool cameraFollowActive = false;
    // The game-state listener is in place.
    bool isCameraFollowerInitialized = false;
    // MapView once the camera has been placed for the map view now open, otherwise Invalid.
    GameplayState currentStateInCamera = GameplayState::Invalid;
    bool isCameraPanning = false;
    // World; the framed camera's place less the point shown at the free area's centre, kept from the
    // framing so a pan is bounded without framing again every frame.
    Platform::Vector2 mapFrameOffset;

    void AfterEnable() override;
    void OnDisable() override;
    // After the walk's fixed steps, the routines and the tweens, so the frame is drawn on the player.
    void LateUpdate() override;
    // An open map is framed afresh on the next late update, for the new size.
    void OnScreenResized(Platform::Vector2 size) override;

private:
    void AddGameStateListener();
    void RemoveGameStateListener();
    void OnGameStateChanged(GameStates state);
    void OnPanningStarted(const Platform::Touch& touch);
    void OnPanning(const Platform::Touch& touch);
    void OnPanningEnded();

    void PanTowardsTarget(const GameplayManager& gameplay);
    // The first map frame: the whole grid in the map's free area, wherever the player stands.
    void CentreOnWholeGrid(const GameplayManager& gameplay);
    MapViewFrame Frame(const GameplayManager& gameplay) const;
    Platform::Vector3 WorldPoint(Platform::Vector2 screenPosition) const;
    // After every other hook of the frame, so a map view closed anywhere in it is noticed.
    Platform::Routine ForgetMapViewAtEndOfFrames();

    Platform::Ref<GameEventsManager> gameStateSource;
    Platform::EventToken gameStateToken;
    Platform::EventToken panningStartedToken;
    Platform::EventToken panningToken;
    Platform::EventToken panningEndedToken;
};
