#pragma once
// TextSizeGroup: plain auto-sized labels that share one font size, the smallest that fits all of them,
// so a row of buttons never shows three different sizes. It equalises once, the first time its element
// opens.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Ref.h"

#include <map>
#include <vector>

namespace Platform {
class Label;
}

namespace Vog::Gui {

class TextSizeGroup : public Managers::ComponentWrapper {
public:
    static constexpr int DEFAULT_SIZE_MAX = 1000;

    std::vector<Platform::Ref<Platform::Label>> textComponents;
    bool updateReady = true;

    void SetSizeMinimal() { SetSizeMinimal(DEFAULT_SIZE_MAX); }
    void SetSizeMinimal(int smallestSize);
    void RestoreBaseTextMaxSizes();
    // Our labels report their fitted size in canvas units already.
    float CanvasScaleFactor() const { return 1; }

private:
    Platform::Routine Equalise(int smallestSize);

    std::map<const Platform::Label*, float> baseTextMaxSizes;
    Platform::RoutineHandle running;
    bool isRunning = false;
};

} // namespace Vog::Gui
